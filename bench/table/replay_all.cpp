/*
 * Replays the recorded solution of each level file in turn on one thread, adds up frames, wall
 * time and CPU time, and passes the totals on as key=value lines. One shared setup and one cache
 * folder go from level to level, so the cost of making sounds falls mostly on the first.
 */
#include "replay_all.hpp"

#include <time.h>

#include <chrono>
#include <filesystem>

#include "content/audio/clip_store.hpp"
#include "content/dev/solution_replay.hpp"
#include "content/game_setup.hpp"
#include "content/scenes/level_builder.hpp"
#include "key_values.hpp"
#include "platform/headless/headless_runner.hpp"

namespace bench {

namespace {

double thread_cpu_s() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

}  // namespace

ReplayFigures replay_all_levels() {
    ReplayFigures f;
    const auto t0 = std::chrono::steady_clock::now();
    const double cpu0 = thread_cpu_s();
    // The worlds keep their caches in one folder, as a player's runs do, and share the
    // sounds they make, as the replay test's do: the first level's world makes what the
    // others use.
    engine::WorldConfig config;
    // The name is fixed and the folder is not removed here, so a later run can find the caches of
    // an earlier one.
    config.cache_folder = std::filesystem::temp_directory_path() / "quorlex-bench-replay-cache";
    qx::GameSetup shared;
    shared.clips = std::make_shared<qx::ClipStore>(true);
    for (const auto& file : qx::content::level_files(std::filesystem::path(QUORLEX_CONTENT_DIR) / "levels")) {
        qx::content::SolutionReplay replay(file, config, &shared);
        // Takes the sounds and the art back from the level just built, so the next replay is given
        // the same ones and need not make them again.
        shared.clips = replay.setup().clips;
        shared.art = replay.setup().art;
        std::string error = replay.enter();
        engine::World& world = replay.world();
        if (error.empty()) {
            engine::HeadlessLimits limits;
            limits.linger = [&world] { return qx::game_busy(world); };
            // Skipped if the level could not be entered. Of the ways a run can end, only a failed
            // script counts as an error.
            if (engine::run_headless(world, &replay.script(), limits) == engine::RunEnd::script_failed)
                error = replay.script().error();
        }
        // Keeps the first error, with its file name, and goes on; a failed level still adds to the
        // frames and the level count.
        if (!error.empty() && f.error.empty()) f.error = file.filename().string() + ": " + error;
        f.frames += static_cast<double>(world.time().frame_count());
        ++f.levels;
    }
    f.wall_s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // Building and tearing down each world lies inside the measured span. 3 s of CPU over 300,000
    // frames gives 10 µs; no frames give 0 instead of a division by zero.
    f.cpu_us_per_frame = f.frames > 0 ? (thread_cpu_s() - cpu0) * 1e6 / f.frames : 0;
    return f;
}

std::string to_lines(const ReplayFigures& f) {
    KeyValues kv;
    kv.set("levels", f.levels);
    kv.set("frames", f.frames);
    kv.set("wall_s", f.wall_s);
    kv.set("cpu_us_per_frame", f.cpu_us_per_frame);
    if (!f.error.empty()) kv.text["error"] = f.error;
    return kv.write();
}

ReplayFigures replay_from_lines(const std::string& text) {
    const KeyValues kv = KeyValues::read(text);
    ReplayFigures f;
    f.levels = kv.number("levels");
    f.frames = kv.number("frames");
    f.wall_s = kv.number("wall_s");
    f.cpu_us_per_frame = kv.number("cpu_us_per_frame");
    f.error = kv.get("error");
    return f;
}

}  // namespace bench
