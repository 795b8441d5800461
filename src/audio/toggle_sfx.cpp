/*
 * Flips a switch on the audio controller, then restyles the button from the controller's
 * class-wide state instead of a copy of its own, so the picture follows the switch even without a
 * controller.
 */
#include "audio/toggle_sfx.hpp"

#include "audio/sounds.hpp"
#include "engine/ui/ui.hpp"

namespace qx {

void ToggleSFX::start() { Style(musicSwitch ? Sounds::IsMusicOn() : Sounds::IsSoundOn()); }

void ToggleSFX::Toggle() {
    if (Sounds* s = sounds.get()) s->ToggleSound();
    Style(Sounds::IsSoundOn());
}

void ToggleSFX::ToggleMusic() {
    if (Sounds* s = sounds.get()) s->ToggleMusic();
    Style(Sounds::IsMusicOn());
}

void ToggleSFX::Style(bool switchOn) {
    if (engine::Image* bg = buttonBackground.get()) bg->sprite = switchOn ? on : off;
    if (engine::Button* b = button.get()) b->pressed_sprite = switchOn ? onPressed : offPressed;
}

}  // namespace qx
