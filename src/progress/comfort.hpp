// The player's comfort settings, kept in the engine's stored settings beside the audio
// switches: the game speed, placing a tower by taps, and calmer motion. Each is off (the
// game's own pace) until the player asks; the rules never change, only how fast they
// play out and how they are shown and reached.
//
// The speed the game runs at is the world's time scale: every animation, lock, wait and
// routine of a turn reads scaled time, so a turn keeps its order and its timings their
// ratios. The stored value is what a new run starts with; a run may be given another one
// (the command line) without storing it.
#pragma once

#include <array>
#include <string>

namespace engine {
class StoredSettings;
class World;
}  // namespace engine

namespace qx {

class Comfort {
public:
    static constexpr const char* GAME_SPEED_KEY = "game-speed";
    static constexpr const char* PLACE_BY_TAP_KEY = "place-by-tap";
    static constexpr const char* CALM_KEY = "calm";
    // The speeds a player can choose, slowest first; the first is the game's own pace.
    static constexpr std::array<float, 3> SPEEDS = {1.0f, 1.5f, 2.0f};

    static bool IsSpeed(float speed);
    // How a speed reads on the panel: "1×", "1.5×", "2×".
    static std::string SpeedText(float speed);

    // The stored speed; 1 when none is stored or the stored value is not one of SPEEDS.
    static float StoredGameSpeed(const engine::StoredSettings& settings);
    // The speed the game runs at now.
    static float GameSpeed(const engine::World& world);
    // Runs the world at the stored speed (a run's start).
    static void ApplyStoredGameSpeed(engine::World& world);
    // Runs the world at `speed` and stores it; a speed not in SPEEDS is refused and logged.
    static bool SetGameSpeed(engine::World& world, float speed);
    // Runs the world at `speed` for this run only; nothing is stored.
    static bool UseGameSpeedForRun(engine::World& world, float speed);
    // One speed faster (+1) or slower (-1), staying at the ends; the new speed.
    static float StepGameSpeed(engine::World& world, int direction);
    // The next speed, from the fastest back to the first (the panel's button); the new speed.
    static float CycleGameSpeed(engine::World& world);

    static bool PlaceByTap(const engine::World& world);
    static void SetPlaceByTap(engine::World& world, bool on);

    // Calm motion: no screen shakes, no flash of the whole screen, flashes of pieces no
    // more often than three a second, the snow and dust slowed. Without a stored choice
    // it follows the device's request for reduced motion.
    static bool Calm(const engine::World& world);
    static void SetCalm(engine::World& world, bool on);
    // The shortest a flash of a piece (its rise and fall, or one on-and-off of a blink)
    // lasts on screen while calm: three a second at most.
    static constexpr float CALM_FLASH_SECONDS = 1.0f / 3;
    // The snow's pace while calm, a share of its own (its gusts too).
    static constexpr float CALM_SNOW_PACE = 0.4f;
    // How many times longer a flash of `seconds` of game time plays: while calm, enough
    // that it lasts CALM_FLASH_SECONDS of the player's time at least, however fast the
    // game runs; without calm, 1.
    static float FlashStretch(const engine::World& world, float seconds);
};

}  // namespace qx
