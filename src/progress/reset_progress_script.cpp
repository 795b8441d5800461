#include "progress/reset_progress_script.hpp"

#include <string>

#include "engine/world.hpp"
#include "localisation/language_manager.hpp"

namespace qx {

void ResetProgressScript::resetClickState() {
    if (buttonText) buttonText->set_text(LanguageManager::GetTranslated(LanguageManager::RESET_PROGRESS));
    clickCount = requiredClicks;
}

void ResetProgressScript::ResetProgress() {
    if (clickCount <= 0) {
        if (onResetConfirmed) onResetConfirmed();
    } else if (buttonText) {
        buttonText->set_text(std::to_string(clickCount));
    }
    --clickCount;
    resetClicksTimer = resetClicksTime;
}

void ResetProgressScript::update() {
    if (resetClicksTimer <= 0) return;
    // The presses are the player's, timed in the player's time whatever the game's speed.
    resetClicksTimer -= world().time().unscaled_delta_time();
    // Running out exactly at zero disarms too, or the count would stay armed for good.
    if (resetClicksTimer <= 0) {
        resetClicksTimer = 0;
        resetClickState();
    }
}

}  // namespace qx
