// The full-screen transition of the warp jump: while enabled, the rendered frame is
// drawn through a copy of the transition material, whose "_Cutoff" the cover-in raises
// and whose "_Fade" the uncovering lowers. The drawing itself belongs to the renderer,
// which reads `usedMaterial` while the component is enabled.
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

private:
    void Write(int id, float v);
};

}  // namespace qx
