/*
 * Plays one game session frame by frame and reports the longest frame of each of its parts.
 * play_session steps the world, updates the sound and draws, storing the CPU time of each frame in
 * a list, while listeners and checks note the frame numbers where levels, music and the win fall.
 * Only after the last frame are those numbers turned into a label for each frame and the maximum
 * taken per label. The two line functions carry the result from the child process to the table,
 * and have to agree on their keys.
 */
#include "play_session.hpp"

#include <GLES3/gl3.h>
#include <time.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <vector>

#include "../offscreen_gl.hpp"
#include "audio/sounds.hpp"
#include "content/game_setup.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/script/script_runner.hpp"
#include "engine/world.hpp"
#include "flow/game_manager.hpp"
#include "key_values.hpp"
#include "platform/openal/audio_output.hpp"

namespace bench {

namespace {

// The clock of the calling thread alone: time spent asleep or waiting, and work done on other
// threads, is not counted.
double thread_cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Frames labelled start belong to the time before the first level and are not reported.
enum class Part { start, level_start, music_start, win, other };

// Playing and under way: a track still being made holds its source at the start.
bool music_playing() {
    const qx::Sounds* s = qx::Sounds::instance;
    const engine::AudioSource* m = s ? s->music.get() : nullptr;
    return m && m->is_playing() && m->time() > 0;
}

}  // namespace

SessionFigures play_session(const std::filesystem::path& data_folder) {
    SessionFigures f;
    constexpr int kWidth = 1280, kHeight = 720;
    OffscreenGl gl(kWidth, kHeight);
    if (!gl.context) {
        f.error = "no off-screen OpenGL ES: " + gl.error;
        return f;
    }
    engine::WorldConfig config;
    config.data_folder = data_folder;
    config.screen_width = kWidth;
    config.screen_height = kHeight;
    engine::World world(config);
    world.app().set_real_time(true);  // as a window run has it
    std::string warning;
    std::unique_ptr<engine::AudioOutput> audio = engine::open_audio_device(warning);
    qx::GameSetup setup;
    qx::register_game(world, setup);
    if (!world.scenes().load_now(world, setup.first_scene)) {
        f.error = world.scenes().last_error();
        return f;
    }
    // Holds the world's frame count at each load of a level scene. The first scene was loaded
    // before the listener was added, so it is not in the list.
    std::vector<int> level_starts;
    world.scenes().add_loaded_listener([&](const std::string& scene) {
        if (scene.rfind("LVL", 0) == 0) level_starts.push_back(static_cast<int>(world.time().frame_count()));
    });

    // Grows in step with part, one entry per frame, so an index means the same frame in both.
    std::vector<double> cost;  // by frame
    std::vector<Part> part;
    gl.target->bind();
    const auto frame = [&] {
        const double t0 = thread_cpu_ms();
        world.step(engine::World::kHeadlessFrame);
        if (audio) audio->update(world);
        gl.renderer->render(world, gl.target->viewport());
        // Waits until the drawing is complete, so its cost on this thread falls in this frame and
        // not in a later one.
        glFinish();
        cost.push_back(thread_cpu_ms() - t0);
        part.push_back(Part::other);
    };
    // Gives up after the given seconds of game time, at 60 frames each: 20 s is 1,200 frames. The
    // condition is asked once more at the end, so one that comes true on the last frame still
    // counts, and it has to bear being asked twice for the same frame.
    const auto run_until = [&](const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < seconds * 60 && !done(); ++i) frame();
        return done();
    };
    const auto frames_now = [&] { return static_cast<int>(cost.size()); };

    // The loading scene, into the first level, whose music starts a moment later.
    if (!run_until([&] { return !level_starts.empty(); }, 20)) {
        f.error = "no level started";
        return f;
    }
    int music_asked = -1, music_on = -1;
    // Notes each moment only once, then lets 60 more frames pass so the 30 frames after the
    // music's start that are marked below have been played.
    const auto watch_music = [&] {
        if (music_asked < 0 && qx::Sounds::musicCycleStarted) music_asked = frames_now();
        if (music_on < 0 && music_playing()) music_on = frames_now();
        return music_on >= 0 && frames_now() > music_on + 60;
    };
    if (!run_until(watch_music, 30)) {
        f.error = "the music did not start";
        return f;
    }
    // Kept now, because the active scene changes once the level is won.
    const std::string level = world.scenes().active_scene();
    engine::ScriptRunner script;
    qx::register_script_commands(script);
    std::string error;
    if (!qx::load_solution_script(setup, level, script, error)) {
        f.error = error;
        return f;
    }
    // The solution, as a player's moves, then the win and the next level's start.
    const size_t starts_before = level_starts.size();
    int won = -1;
    // The script acts before each frame and may finish while doing so, in which case no further
    // frame is played for it. The limit is 120 s of game time.
    for (int i = 0; i < 60 * 120 && !script.finished(); ++i) {
        if (!script.before_frame(world)) {
            f.error = script.error();
            return f;
        }
        if (!script.finished()) frame();
    }
    // The number of frames played so far is also the index of the next one, so the win begins with
    // the first frame after the script's end.
    won = frames_now();
    if (!run_until([&] { return level_starts.size() > starts_before; }, 60)) {
        f.error = "the level after " + level + " did not start";
        return f;
    }
    const int next = level_starts.back();
    // The condition is never true, so this plays exactly 180 frames, enough for the full first
    // second of the next level.
    run_until([] { return false; }, 3);

    // Frame numbers of the world count from its first step; the costs from the first too.
    const auto mark = [&](int from, int to, Part p) {
        for (int i = std::max(0, from); i < std::min(to, frames_now()); ++i) part[static_cast<size_t>(i)] = p;
    };
    // Frame numbers start at 1 and indexes at 0, hence the - 1. A first level loaded at frame 181
    // leaves indexes 0 to 179 as start and makes 180 to 239 its level start.
    for (int i = 0; i < level_starts.front() - 1 && i < frames_now(); ++i) part[static_cast<size_t>(i)] = Part::start;
    mark(won, next - 1, Part::win);
    if (music_asked >= 0) mark(music_asked - 1, music_on + 30, Part::music_start);
    // Marked last on purpose: a later mark replaces an earlier one, so a frame that belongs to
    // both the music's start and a level's first second counts as level start.
    for (int s : level_starts) mark(s - 1, s - 1 + 60, Part::level_start);
    for (size_t i = 0; i < cost.size(); ++i) {
        double* slot = part[i] == Part::level_start   ? &f.level_start_ms
                       : part[i] == Part::music_start ? &f.music_start_ms
                       : part[i] == Part::win         ? &f.win_ms
                       : part[i] == Part::other       ? &f.other_ms
                                                      : nullptr;
        if (slot) *slot = std::max(*slot, cost[i]);
    }
    f.frames = static_cast<double>(cost.size());
    return f;
}

std::string to_lines(const SessionFigures& f) {
    KeyValues kv;
    kv.set("level_start_ms", f.level_start_ms);
    kv.set("music_start_ms", f.music_start_ms);
    kv.set("win_ms", f.win_ms);
    kv.set("other_ms", f.other_ms);
    kv.set("frames", f.frames);
    if (!f.error.empty()) kv.text["error"] = f.error;
    return kv.write();
}

// Reads the same keys that to_lines writes; a key renamed in one has to be renamed in the other.
SessionFigures session_from_lines(const std::string& text) {
    const KeyValues kv = KeyValues::read(text);
    SessionFigures f;
    f.level_start_ms = kv.number("level_start_ms");
    f.music_start_ms = kv.number("music_start_ms");
    f.win_ms = kv.number("win_ms");
    f.other_ms = kv.number("other_ms");
    f.frames = kv.number("frames");
    f.error = kv.get("error");
    return f;
}

}  // namespace bench
