// Guards the reset-progress button: the player presses it several times in quick
// succession while its label counts down, and only the last press wipes the progress.
// A pause longer than `resetClicksTime`, or the window closing, starts the count over.
#pragma once

#include <functional>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/ui/ui.hpp"

namespace qx {

class ResetProgressScript : public engine::Component {
public:
    engine::Ref<engine::TextLabel> buttonText;
    int requiredClicks = 3;
    int clickCount = 0;
    float resetClicksTime = 1.5f;
    float resetClicksTimer = 0;

    // ResetProgress of the scene controller, set by whoever owns it: wipes the progress
    // and leaves for the first level.
    std::function<void()> onResetConfirmed;

    // Bound to the button's press.
    void ResetProgress();

protected:
    void on_enable() override { resetClickState(); }
    void update() override;

private:
    void resetClickState();
};

}  // namespace qx
