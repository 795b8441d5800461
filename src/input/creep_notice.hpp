// The notice of the creep levels, whose turns cannot be taken back: when the player first
// picks up a tower it appears over the restart button (the creep beside a crossed-out
// restart button), stays a while and fades, so that the refused undo is explained. Each
// showing starts from the beginning; it follows the button as the view refits.
#pragma once

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/routine.hpp"

namespace qx {

class CreepNotice : public engine::Component {
public:
    // Where the tip of the bubble's tail stands, from the button's centre.
    engine::Vec3 aboveButton{0.15f, 0.55f, 0};
    float fadeIn = 0.25f, stay = 4.5f, fadeOut = 0.6f;

protected:
    void on_enable() override;
    void late_update() override;

private:
    engine::Routine ShowAndFade();
    engine::Routine Fade(float from, float to, float seconds);
};

}  // namespace qx
