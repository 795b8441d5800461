// The cost of one frame of the runtime: 1,000 objects, each with a per-frame component
// and a running tween.
#include <benchmark/benchmark.h>

#include "engine/tween/tween_manager.hpp"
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

}  // namespace
