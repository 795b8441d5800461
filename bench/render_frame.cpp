// The cost of drawing one frame of a busy scene off-screen at 1280x720: a 5x4 board of
// tiles with a resource and a piece on each, 200 more sprites, a canvas with images and
// five text labels, and a snow emitter. Building the draw list is measured alone, then
// the whole frame (draw list, GL calls and the wait for the software rasteriser).
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <memory>
#include <string>

#include "content/formats/art_loader.hpp"
#include "content/templates/scene_parts.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/ui.hpp"
#include "engine/world.hpp"
#include "offscreen_gl.hpp"
#include "platform/gl/png_file.hpp"

namespace {

// Everything is set up in the constructor, and neither benchmark steps the world afterwards, so
// each iteration draws the same moment of the scene.
struct Scene {
    engine::World world;
    Scene() {
        // The art has to be in the assets before the rest is built: the buttons and the snow look
        // their sprites up there by name.
        qx::load_art(world.assets(), std::filesystem::path(QUORLEX_CONTENT_DIR) / "art");
        auto& A = world.assets();
        engine::GameObject& cam = world.create_object("Main Camera");
        cam.set_tag("MainCamera");
        cam.transform().set_position({0, 0, -10});
        cam.add_component<engine::Camera>().orthographic_size = 3;
        // Makes one object per call and hands back the component Picture gives it, so the caller
        // can still change its material.
        auto sprite = [&](const std::string& name, engine::Vec3 p, const char* layer, int order) {
            engine::GameObject& o = world.create_object(name);
            o.transform().set_position(p);
            return &qx::content::Picture(o, name, layer, order);
        };
        sprite("ground/0", {0, 0, 0}, "Background", 0);
        const char* pieces[] = {"tower/arc/body", "house/2/on_0", "rock/fixed", "mine/body", "tower/bomb/body",
                                "creep/idle_0", "worm/head_idle_0", "strawberry/waiting_0"};
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 5; ++x) {
                // Centres the grid on the origin: x runs from -2.4 to 2.4 and y from -1.8 to 1.8,
                // 1.2 apart.
                const engine::Vec3 p{(x - 2) * 1.2f, (y - 1.5f) * 1.2f, 0};
                sprite("tile/ground", p, "Ground", 0);
                sprite((x + y) % 2 ? "resource/energy" : "resource/water", p, "Default", 0);
                // Walks through the eight names again and again: x = 3, y = 1 gives 8 % 8 = 0, the
                // first one. The order falls from 4 in the bottom row to 1 in the top row.
                auto* piece = sprite(pieces[(x + y * 5) % 8], p + engine::Vec3{0, 0.1f, 0}, "Buildings", 4 - y);
                // Gives 7 of the 20 pieces material values of their own, so the pieces don't all
                // share the same ones.
                if ((x + y) % 3 == 0) {
                    piece->material().set_color("_FlashColor", {1, 1, 1, 1});
                    piece->material().set_float("_FlashMix", 0.3f);
                }
            }
        }
        // Ten rows of twenty. The integer division i / 20 picks the row, so i = 45 is column 5 of
        // row 2, at (-2.5, -1.6).
        for (int i = 0; i < 200; ++i)
            sprite(i % 2 ? "fx/sparkle" : "marker/energy_on", {-5.0f + (i % 20) * 0.5f, -2.8f + (i / 20) * 0.6f, 0},
                   "Efects", i % 7);
        engine::GameObject& canvas = world.create_object("Canvas");
        // At this scale 100 canvas units make one world unit, so the first button, at (-450, 250),
        // lies at (-4.5, 2.5).
        canvas.transform().set_local_scale({0.01f, 0.01f, 1});
        canvas.add_component<engine::Canvas>();
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& b = canvas.add_child("Button");
            b.transform().set_local_position({-450.0f + i * 60, 250, 0});
            b.add_component<engine::UIRect>().size = {50, 50};
            b.add_component<engine::Image>().sprite = A.sprite(i ? "button/restart" : "button/build");
        }
        for (int i = 0; i < 5; ++i) {
            engine::GameObject& l = canvas.add_child("Label");
            l.transform().set_local_position({300, 250.0f - i * 40, 0});
            l.add_component<engine::UIRect>().size = {400, 40};
            auto& t = l.add_component<engine::TextLabel>();
            t.font_size = 28;
            // The number makes each label's text different, and the tags make it change colour and
            // weight within a line.
            t.set_text("Level <color=#ffd23f>" + std::to_string(12 + i) + "</color> <b>won</b>");
        }
        engine::GameObject& snow = world.create_object("Snow");
        snow.transform().set_position({0, 3, 0});
        auto& ps = snow.add_component<engine::ParticleSystem>();
        ps.sprite = A.sprite("fx/snow");
        ps.emission_rate = 120;
        ps.start_lifetime = {3, 3};
        ps.start_size = {0.1f, 0.15f};
        ps.shape_size = {11, 0.2f};
        ps.velocity_over_lifetime = {0.2f, -1.5f};
        // 240 steps of 1/60 s are 4 s, longer than the 3 s a flake lives, so the snow has reached
        // its steady number (about 120 * 3 = 360) before anything is measured.
        for (int i = 0; i < 240; ++i) world.step(engine::World::kHeadlessFrame);
    }
};

struct Gl : OffscreenGl {
    Gl() : OffscreenGl(1280, 720) {}
};

Gl& gl_instance() {
    // Made on the first call and kept. Google Benchmark may call a benchmark function several
    // times to settle its iteration count, and those calls then share one context.
    static Gl g;
    return g;
}

void BM_BuildDrawListBusyScene(benchmark::State& state) {
    Scene scene;
    gl::LabelTexts texts;
    gl::DrawList list;
    for (auto _ : state) {
        // The 120 matches the kHeight / 6.0f that level_frame.cpp passes for a height of 720. The
        // label texts and the list live outside the loop and are handed in again each time.
        gl::build_draw_list(scene.world, 120, &texts, list);
        benchmark::DoNotOptimize(list.quads.data());
    }
    state.counters["quads"] = static_cast<double>(list.quads.size());
}
BENCHMARK(BM_BuildDrawListBusyScene)->Unit(benchmark::kMicrosecond);

void BM_RenderFrameBusyScene1280x720(benchmark::State& state) {
    Gl& g = gl_instance();
    // Without a context the renderer and the target were never made either, so this check must
    // come before any use of them.
    if (!g.context) {
        state.SkipWithError(("no off-screen OpenGL ES: " + g.error).c_str());
        return;
    }
    Scene scene;
    g.target->bind();
    g.renderer->render(scene.world, g.target->viewport());  // textures uploaded once
    // Waits for the warm-up frame, so none of its work runs into the first timed iteration.
    glFinish();
    for (auto _ : state) {
        g.renderer->render(scene.world, g.target->viewport());
        // GL calls may return before the drawing is done; without this wait the loop would time
        // little more than issuing them.
        glFinish();
    }
    state.counters["quads"] = g.renderer->stats().quads;
    state.counters["draw_calls"] = g.renderer->stats().draw_calls;
    // The pixels are read back after the timed loop, so a shot adds nothing to the figures.
    if (const char* shot = std::getenv("QUORLEX_BENCH_SHOT")) {
        std::string err;
        gl::write_png(shot, 1280, 720, g.target->read_pixels(), err);
    }
}
BENCHMARK(BM_RenderFrameBusyScene1280x720)->Unit(benchmark::kMillisecond);

}  // namespace
