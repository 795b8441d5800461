// The cost of one frame of a real level, mid-play, drawn off-screen at 1280x720: every
// content level's recorded solution is played halfway in the real game, and the level
// that then draws the most quads is the one measured. The drawing alone is measured,
// then a whole frame (a game step of 1/60 s and the drawing). "process_time" CPU times
// count every thread of the process, so the software rasteriser's threads are in them;
// each iteration waits for the frame to be finished.
//
// QUORLEX_BENCH_SHOT=FILE.png writes the measured frame.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/formats/level_file.hpp"
#include "content/formats/toml_reading.hpp"
#include "content/game_setup.hpp"
#include "engine/script/script_runner.hpp"
#include "engine/world.hpp"
#include "flow/game_manager.hpp"
#include "offscreen_gl.hpp"
#include "platform/gl/png_file.hpp"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

// A level scene played through the first half of its solution, as a player would, and
// left a second after the last of those turns.
struct PlayedLevel {
    std::unique_ptr<engine::World> world;
    qx::GameSetup setup;
    std::string scene, error;

    bool play(const std::string& name) {
        scene = name;
        world = std::make_unique<engine::World>();
        world->app().set_editor(true);  // a development run: open this scene
        qx::register_game(*world, setup);
        const auto file = setup.levelFiles.at(name);
        qx::content::LevelData level;
        try {
            level = qx::content::LevelFile::load(file.string());
        } catch (const qx::content::ContentError& e) {
            error = e.what();
            return false;
        }
        std::vector<std::pair<int, std::string>> lines;
        for (size_t i = 0; i < (level.solution.size() + 1) / 2; ++i) {
            const auto& step = level.solution[i];
            lines.emplace_back(step.line, "build " + std::to_string(step.cell.x) + " " + std::to_string(step.cell.y));
        }
        engine::ScriptRunner script;
        qx::register_script_commands(script);
        if (!script.load_lines(lines, file.string(), error)) return false;
        if (!world->scenes().load_now(*world, name)) {
            error = world->scenes().last_error();
            return false;
        }
        for (int frame = 0; !script.finished(); ++frame) {
            if (frame > 60 * 120 || !script.before_frame(*world)) {
                error = name + ": " + script.error();
                return false;
            }
            world->step(engine::World::kHeadlessFrame);
        }
        const qx::GameManager* gm = qx::GameManager::instance;
        for (int i = 0; i < 60 * 30 && gm && gm->TurnInProgress(); ++i) world->step(engine::World::kHeadlessFrame);
        for (int i = 0; i < 60; ++i) world->step(engine::World::kHeadlessFrame);
        return true;
    }

    size_t quads() const {
        gl::LabelTexts texts;
        gl::DrawList list;
        gl::build_draw_list(*world, kHeight / 6.0f, &texts, list);
        return list.quads.size();
    }
};

struct Gl : OffscreenGl {
    Gl() : OffscreenGl(kWidth, kHeight) {}
};

Gl& gl_instance() {
    static Gl g;
    return g;
}

// The busiest level, played once for every benchmark of this program.
PlayedLevel& busiest() {
    static PlayedLevel* level = [] {
        std::vector<std::string> scenes;
        {
            engine::World probe;
            qx::GameSetup setup;
            qx::register_game(probe, setup);
            for (const auto& [name, file] : setup.levelFiles) scenes.push_back(name);
        }
        auto* best = new PlayedLevel();
        size_t most = 0;
        std::string bestScene;
        for (const std::string& scene : scenes) {
            auto candidate = std::make_unique<PlayedLevel>();
            if (!candidate->play(scene)) continue;
            const size_t n = candidate->quads();
            if (n > most) {
                most = n;
                bestScene = scene;
            }
        }
        if (!bestScene.empty()) best->play(bestScene);
        return best;
    }();
    return *level;
}

void Report(benchmark::State& state, const PlayedLevel& level, const Gl& g) {
    state.SetLabel(level.scene + " mid-play");
    state.counters["quads"] = g.renderer->stats().quads;
    state.counters["draw_calls"] = g.renderer->stats().draw_calls;
}

bool Ready(benchmark::State& state, Gl& g, PlayedLevel& level) {
    if (!g.context) {
        state.SkipWithError(("no off-screen OpenGL ES: " + g.error).c_str());
        return false;
    }
    if (!level.world) {
        state.SkipWithError("no level could be played");
        return false;
    }
    return true;
}

void BM_DrawBusiestLevelMidPlay1280x720(benchmark::State& state) {
    Gl& g = gl_instance();
    PlayedLevel& level = busiest();
    if (!Ready(state, g, level)) return;
    g.target->bind();
    g.renderer->render(*level.world, g.target->viewport());  // textures uploaded once
    glFinish();
    for (auto _ : state) {
        g.renderer->render(*level.world, g.target->viewport());
        glFinish();
    }
    Report(state, level, g);
    if (const char* shot = std::getenv("QUORLEX_BENCH_SHOT")) {
        std::string err;
        if (!gl::write_png(shot, kWidth, kHeight, g.target->read_pixels(), err)) state.SkipWithError(err.c_str());
    }
}
// Twice: with the CPU time of the game's own thread (building the draw list, handing it
// to GL), and with that of every thread of the process (the rasteriser's too).
BENCHMARK(BM_DrawBusiestLevelMidPlay1280x720)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DrawBusiestLevelMidPlay1280x720)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The game's own work in a frame: a step, with no drawing.
void BM_StepBusiestLevelMidPlay(benchmark::State& state) {
    PlayedLevel& level = busiest();
    if (!level.world) {
        state.SkipWithError("no level could be played");
        return;
    }
    for (auto _ : state) level.world->step(engine::World::kHeadlessFrame);
    state.SetLabel(level.scene + " mid-play");
}
BENCHMARK(BM_StepBusiestLevelMidPlay)->Unit(benchmark::kMicrosecond);

void BM_StepAndDrawBusiestLevelMidPlay1280x720(benchmark::State& state) {
    Gl& g = gl_instance();
    PlayedLevel& level = busiest();
    if (!Ready(state, g, level)) return;
    g.target->bind();
    for (auto _ : state) {
        level.world->step(engine::World::kHeadlessFrame);
        g.renderer->render(*level.world, g.target->viewport());
        glFinish();
    }
    Report(state, level, g);
}
BENCHMARK(BM_StepAndDrawBusiestLevelMidPlay1280x720)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace
