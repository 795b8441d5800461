/*
 * Keeps no state of its own: the choices live in the world's stored settings and the running speed
 * in its time scale. Stepping and cycling start from the running speed, not the stored one, and go
 * through SetGameSpeed, which checks, applies and then stores. A stored speed that is not in
 * SPEEDS reads as 1.
 */
#include "progress/comfort.hpp"

#include <algorithm>
#include <cmath>

#include "engine/debug.hpp"
#include "engine/stored_settings.hpp"
#include "engine/text_format.hpp"
#include "engine/world.hpp"

namespace qx {

namespace {

// The tolerance lets a slightly inexact float match: 1.50005 counts as 1.5, 1.51 gives -1, and so
// does a NaN.
int SpeedIndex(float speed) {
    for (size_t i = 0; i < Comfort::SPEEDS.size(); ++i) {
        if (std::abs(Comfort::SPEEDS[i] - speed) < 1e-4f) return static_cast<int>(i);
    }
    return -1;
}

// The index of the speed the world runs at, or of the nearest speed below it.
int CurrentIndex(const engine::World& world) {
    const float now = Comfort::GameSpeed(world);
    int at = 0;
    // SPEEDS rises, so the last match wins: 1.7 gives index 1, and a scale below 1 keeps index 0.
    for (size_t i = 0; i < Comfort::SPEEDS.size(); ++i) {
        if (Comfort::SPEEDS[i] <= now + 1e-4f) at = static_cast<int>(i);
    }
    return at;
}

}  // namespace

bool Comfort::IsSpeed(float speed) { return SpeedIndex(speed) >= 0; }

std::string Comfort::SpeedText(float speed) { return engine::to_text(speed) + "\u00d7"; }

float Comfort::StoredGameSpeed(const engine::StoredSettings& settings) {
    const float stored = settings.get_float(GAME_SPEED_KEY, 1.0f);
    return IsSpeed(stored) ? stored : 1.0f;
}

float Comfort::GameSpeed(const engine::World& world) { return world.time().time_scale(); }

void Comfort::ApplyStoredGameSpeed(engine::World& world) {
    world.time().set_time_scale(StoredGameSpeed(world.settings()));
}

bool Comfort::UseGameSpeedForRun(engine::World& world, float speed) {
    if (!IsSpeed(speed)) {
        engine::Debug::LogError("Game speed must be 1, 1.5 or 2, was " + engine::to_text(speed));
        return false;
    }
    world.time().set_time_scale(speed);
    return true;
}

bool Comfort::SetGameSpeed(engine::World& world, float speed) {
    // The check comes first, so a refused speed never reaches the settings.
    if (!UseGameSpeedForRun(world, speed)) return false;
    world.settings().set_float(GAME_SPEED_KEY, speed);
    return true;
}

float Comfort::StepGameSpeed(engine::World& world, int direction) {
    const int last = static_cast<int>(SPEEDS.size()) - 1;
    // A direction of 0 also steps down. From the last index, 2, a step up gives 3, which the clamp
    // brings back to 2.
    const int next = std::clamp(CurrentIndex(world) + (direction > 0 ? 1 : -1), 0, last);
    SetGameSpeed(world, SPEEDS[static_cast<size_t>(next)]);
    return GameSpeed(world);
}

float Comfort::CycleGameSpeed(engine::World& world) {
    const size_t next = (static_cast<size_t>(CurrentIndex(world)) + 1) % SPEEDS.size();
    SetGameSpeed(world, SPEEDS[next]);
    return GameSpeed(world);
}

bool Comfort::PlaceByTap(const engine::World& world) { return world.settings().get_int(PLACE_BY_TAP_KEY, 0) == 1; }

void Comfort::SetPlaceByTap(engine::World& world, bool on) { world.settings().set_int(PLACE_BY_TAP_KEY, on ? 1 : 0); }

bool Comfort::Calm(const engine::World& world) {
    const engine::StoredSettings& s = world.settings();
    // Only a missing key defers to the device; a stored 0 keeps full motion even when the device
    // asks for less.
    if (!s.has_key(CALM_KEY)) return world.app().prefers_reduced_motion();
    return s.get_int(CALM_KEY, 0) == 1;
}

void Comfort::SetCalm(engine::World& world, bool on) { world.settings().set_int(CALM_KEY, on ? 1 : 0); }

// A flash of 0.1 at speed 2 lasts 0.05 s for the player; the factor 1/3 * 2 / 0.1, about 6.7,
// brings it to 1/3 s. Longer flashes keep their length, and the early return keeps zero out of the
// division.
float Comfort::FlashStretch(const engine::World& world, float seconds) {
    if (!Calm(world) || seconds <= 0) return 1;
    // The flash lasts seconds / speed of the player's time.
    return std::max(1.0f, CALM_FLASH_SECONDS * GameSpeed(world) / seconds);
}

}  // namespace qx
