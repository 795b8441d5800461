/*
 * Steps a world until a limit, a quit or its script ends the run, checking all three before each
 * step, so a limit of 0 frames steps nothing.
 */
#include "platform/headless/headless_runner.hpp"

#include "engine/script/script_runner.hpp"
#include "engine/world.hpp"

namespace engine {

RunEnd run_headless(World& world, ScriptRunner* script, const HeadlessLimits& limits,
                    const std::function<void()>& after_frame) {
    // `frames` wins over `seconds`, which rounds to whole frames (1.5 s gives 90); -1 means no
    // limit.
    const int64_t max_frames = limits.frames ? *limits.frames
                               : limits.seconds ? static_cast<int64_t>(*limits.seconds * 60.0 + 0.5)
                                                : -1;
    const int64_t linger_frames = static_cast<int64_t>(limits.linger_seconds * 60.0 + 0.5);
    int64_t lingered = 0;
    for (int64_t frame = 0;; ++frame) {
        if (max_frames >= 0 && frame >= max_frames) return RunEnd::limit;
        if (world.app().quit_requested()) return RunEnd::quit;
        if (script) {
            if (!script->before_frame(world)) return RunEnd::script_failed;
            // Under a limit a finished script does not end the run. Without one, the default 120 s
            // allows 7200 lingering frames.
            if (script->finished() && max_frames < 0) {
                if (!limits.linger || lingered >= linger_frames || !limits.linger()) return RunEnd::script_done;
                ++lingered;
            }
        }
        world.step(World::kHeadlessFrame);
        if (after_frame) after_frame();
    }
}

}  // namespace engine
