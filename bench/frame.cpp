// The cost of one frame of the runtime: 1,000 objects, each with a per-frame component
// and a running tween; and a scene of many objects as a level has them (a camera, a
// canvas with buttons, groups of sprites of which some move), at two sizes, to see that
// a frame's cost grows with the number of objects and no faster.
#include <benchmark/benchmark.h>

#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/ui/ui.hpp"
#include "engine/world.hpp"

namespace {

struct Spinner : engine::Component {
    float angle = 0;
    void update() override {
        angle += world().time().delta_time() * 90;
        game_object().transform().set_local_rotation(angle);
    }
};

void BM_FrameWith1000ObjectsAndTweens(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < 1000; ++i) {
        engine::GameObject& o = world.create_object("o" + std::to_string(i));
        o.add_component<Spinner>();
        world.tweens().move_x(o, 5, 2.0f).set_loops(-1, engine::LoopType::Yoyo).set_ease(engine::Ease::InOutSine);
    }
    world.step(engine::World::kHeadlessFrame);
    for (auto _ : state) {
        world.step(engine::World::kHeadlessFrame);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameWith1000ObjectsAndTweens)->Unit(benchmark::kMicrosecond);

void BM_FrameWithObjectsInAScene(benchmark::State& state) {
    engine::World world;
    engine::GameObject& cam = world.create_object("Main Camera");
    cam.set_tag("MainCamera");
    cam.transform().set_position({0, 0, -10});
    cam.add_component<engine::Camera>();
    engine::GameObject& canvas = world.create_object("Canvas");
    canvas.transform().set_local_scale({0.01f, 0.01f, 1});
    canvas.add_component<engine::Canvas>();
    for (int i = 0; i < 8; ++i) {
        engine::GameObject& b = canvas.add_child("Button");
        b.transform().set_local_position({-400.0f + i * 100, 250, 0});
        b.add_component<engine::UIRect>().size = {80, 80};
        b.add_component<engine::Image>();
        b.add_component<engine::Button>();
    }
    const int objects = static_cast<int>(state.range(0));
    for (int made = 0; made < objects; made += 16) {
        engine::GameObject& group = world.create_object("Group");
        group.transform().set_position({static_cast<float>(made % 100) / 10, 0, 0});
        for (int i = 0; i < 15; ++i) {
            engine::GameObject& o = group.add_child("Sprite");
            o.add_component<engine::SpriteRenderer>();
            if (i % 4 == 0) o.add_component<Spinner>();
        }
    }
    world.input().set_pointer_position({640, 360});
    world.step(engine::World::kHeadlessFrame);
    for (auto _ : state) {
        world.step(engine::World::kHeadlessFrame);
    }
    state.SetItemsProcessed(state.iterations() * objects);
}
BENCHMARK(BM_FrameWithObjectsInAScene)->Arg(4096)->Arg(16384)->Unit(benchmark::kMicrosecond);

}  // namespace
