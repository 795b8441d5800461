/*
 * `enable` starts the `flashing` routine, which calls `paint` for each phase and waits in between;
 * `disable` stops it and puts the sprites back. `flashEnabled` makes a repeated call to either do
 * nothing. It stays set after a counted run ends, so `disable` must come before another `enable`.
 */
#include "effects/flash_sprite_script.hpp"

#include "engine/debug.hpp"

namespace qx {

void FlashSpriteScript::start() {
    if (enableOnStart) enable();
}

void FlashSpriteScript::enable() {
    if (sprites.empty() || flashEnabled) return;
    // The first sprite's colour stands for the whole set: without `useDisable`, the others take it
    // too in the on phase.
    if (engine::SpriteRenderer* first = sprites.front().get()) baseColor = first->color;
    engine::Debug::Log("Enable FlashSprites");
    running = start_routine(flashing(baseColor, flashColor));
    flashEnabled = true;
}

void FlashSpriteScript::disable() {
    if (!flashEnabled) return;
    engine::Debug::Log("Disable FlashSprites");
    stop_routine(running);
    flashEnabled = false;
    for (auto& s : sprites) {
        engine::SpriteRenderer* r = s.get();
        if (!r) continue;
        if (useDisable) r->set_enabled(true);
        else r->color = baseColor;
    }
}

void FlashSpriteScript::paint(bool off_phase, engine::Color colour) {
    for (auto& s : sprites) {
        engine::SpriteRenderer* r = s.get();
        if (!r) continue;
        if (useDisable) r->set_enabled(!off_phase);
        else r->color = colour;
    }
}

engine::Routine FlashSpriteScript::flashing(engine::Color on, engine::Color off) {
    // Each pass is one off and one on phase, so a counted run ends with the sprites showing
    // normally; 0 passes does nothing.
    for (int pair = 0; times == -1 || pair < times; ++pair) {
        engine::Debug::Log("FlashSprites on");
        paint(true, off);
        co_await engine::wait_seconds(offDuration);
        engine::Debug::Log("FlashSprites off");
        paint(false, on);
        co_await engine::wait_seconds(onDuration);
    }
    engine::Debug::Log("FlashSprites exiting");
}

}  // namespace qx
