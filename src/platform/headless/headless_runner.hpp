// The headless backend: runs the frame loop with a fixed 1/60 s step as fast as the
// machine allows, with no window and no audio device, feeding a script's input.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace engine {

class World;
class ScriptRunner;

struct HeadlessLimits {
    std::optional<int64_t> frames;   // stop after this many frames
    std::optional<double> seconds;   // or after this much game time
    // Without a limit, a run whose script has run out goes on while this says so (the
    // game still playing out the script's last move), for at most `linger_seconds`.
    std::function<bool()> linger;
    // Long enough for the longest thing a move sets off: the final ending plays for over
    // a minute before its scene change.
    double linger_seconds = 120;
};

enum class RunEnd { limit, quit, script_done, script_failed };

// Steps the world until a limit is reached, the game quits, or the script has run
// out (when there is no limit) or failed. `after_frame` runs after every frame.
RunEnd run_headless(World& world, ScriptRunner* script, const HeadlessLimits& limits,
                    const std::function<void()>& after_frame = {});

}  // namespace engine
