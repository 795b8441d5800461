// The full-screen transition of the warp jump: while enabled, the rendered frame is
// drawn through a copy of the transition material, whose "_Cutoff" the cover-in raises
// and whose "_Fade" the uncovering lowers. The scene's camera draws it: the transition
// keeps a full-screen pass on whichever camera is the main one (the jump changes scenes
// half way), on while the transition is.
#pragma once

#include "engine/component.hpp"
#include "engine/render/material.hpp"

namespace qx {

class FullScreenTransition : public engine::Component {
public:
    engine::MaterialRef TransitionMaterial;
    engine::MaterialRef usedMaterial;
    float cutoffMix = 0;
    float fadeMix = 0;
    int cutoffMixId = engine::Material::property_id("_Cutoff");
    int fadeMixId = engine::Material::property_id("_Fade");
    bool shouldFadeOut = false;

    void TweenIn(float delay, float duration);
    // Uncovers the screen, starting at the next fixed step.
    void TweenOut();

protected:
    void awake() override;
    void fixed_update() override;
    void late_update() override;
    void on_disable() override;

private:
    void Write(int id, float v);
    void ShowPass(bool on);
};

}  // namespace qx
