// Timed removal of effect objects, and of a tile's arrival flash.
#include "support/level_world.hpp"

#include "board/powered_flash_effect_script.hpp"
#include "effects/destroy_on_done.hpp"
#include "engine/render/animator.hpp"

using namespace qx;
using qx::testing::LevelWorld;
using qx::testing::fixture;

TEST(DestroyOnDone, AnEffectGoesInTheFirstFrameAfterItsLifetime) {
    engine::World world;
    engine::GameObject& o = world.create_object("fx");
    auto& a = o.add_component<engine::Animator>();
    o.add_component<DestroyOnDone>().time = 1;
    // The Ref turns false once its object is destroyed, so it can still be asked after the
    // removal, when o and a can no longer be used.
    engine::Ref<engine::GameObject> alive(&o);
    for (int i = 0; i < 60; ++i) world.step(engine::World::kHeadlessFrame);  // one second
    EXPECT_TRUE(alive);
    EXPECT_TRUE(a.enabled());
    world.step(engine::World::kHeadlessFrame);
    EXPECT_FALSE(alive);
}

TEST(DestroyOnDone, AFlashThatGoesLetsTheNextArrivalMakeItsOwn) {
    LevelWorld w;
    w.load(fixture("power.toml"));
    w.gm->timeOnLevel = 5;
    Tile& t = w.tile(1, 3);
    t.PowerChange(nullptr, 1, false);
    engine::GameObject* first = t.resourceFlash.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->get_component<PoweredFlashEffectScript>()->tileParent.get(), &t);
    EXPECT_EQ(first->transform().local_position(), engine::Vec3(0, 0.02f, 0));
    // 0.7 s outlasts the flash. Its removal empties the tile's reference, and the next arrival
    // then makes a new flash.
    w.seconds(0.7f);
    EXPECT_EQ(t.resourceFlash.get(), nullptr);
    t.PowerChange(nullptr, 1, false);
    EXPECT_NE(t.resourceFlash.get(), nullptr);
    // One entry for each of the two arrivals.
    EXPECT_EQ(w.log.count("power change na zasob"), 2u);
}

TEST(DestroyOnDone, OnACreepLevelEveryFlashLeavesTheTileCreepDecoration) {
    LevelWorld w;
    w.load(fixture("power.toml"));
    w.gm->timeOnLevel = 5;
    w.settings->creepInterface = true;
    Tile& t = w.tile(1, 3);
    // The flash itself is not looked at: what counts is the creep mark left on this tile, while
    // its neighbour at (1, 2) stays without one.
    t.PowerChange(nullptr, -1, false);
    EXPECT_TRUE(t.hasCreep);
    EXPECT_FALSE(w.tile(1, 2).hasCreep);
}
