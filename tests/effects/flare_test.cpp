// The flare over a button: a slide and a flash at a steady beat, at most 14 per showing.
#include <gtest/gtest.h>

#include "effects/flare_script.hpp"
#include "engine/game_object.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/world.hpp"

using namespace qx;

namespace {

void Frames(engine::World& w, int n) {
    for (int i = 0; i < n; ++i) w.step(engine::World::kHeadlessFrame);
}

}  // namespace

TEST(Flare, FlashesAtMostFourteenTimesAndShowingItAgainStartsOver) {
    engine::World w;
    engine::GameObject& o = w.create_object("Flare");
    o.transform().set_local_position({0, 1, 0});
    auto& sprite = o.add_component<engine::SpriteRenderer>();
    auto& flare = o.add_component<FlareScript>();
    Frames(w, 1);
    ASSERT_EQ(flare.targetMaterial.get(), sprite.shared_material().get());
    // One flare about every 1 / 0.9 s: sliding down 0.7 in 0.7 s, then flashing.
    Frames(w, 67);
    EXPECT_EQ(flare.repeatTimer, 1);
    Frames(w, 21);
    EXPECT_LT(o.transform().local_position().y, 0.9f);
    Frames(w, 24);
    EXPECT_GT(sprite.material().get_float("_FlashMix"), 0.5f);
    Frames(w, 60 * 20);
    EXPECT_GT(flare.repeatTimer, 14);
    Frames(w, 120);
    EXPECT_FLOAT_EQ(o.transform().local_position().y, 1);
    EXPECT_NEAR(sprite.material().get_float("_FlashMix"), 0, 1e-4);

    // Shown again mid-slide: back at its place, counting from nothing.
    o.set_active(false);
    o.set_active(true);
    EXPECT_EQ(flare.repeatTimer, 0);
    Frames(w, 80);
    EXPECT_EQ(flare.repeatTimer, 1);
    o.set_active(false);
    o.set_active(true);
    EXPECT_FLOAT_EQ(o.transform().local_position().y, 1);
    EXPECT_EQ(flare.repeatTimer, 0);
}
