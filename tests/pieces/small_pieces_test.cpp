// Strawberries and enemy crystals.
#include "support/level_world.hpp"

#include "engine/render/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "pieces/enemy_crystal.hpp"
#include "pieces/strawberry_script.hpp"

using namespace qx;
using qx::testing::LevelWorld;
using qx::testing::fixture;

TEST(Strawberries, CollectingPlaysOnceAndTheBerryGoesAfterItsAnimation) {
    LevelWorld w;
    w.load(fixture("build.toml"));
    engine::GameObject* berry = w.tile(3, 1).GetStrawberry();
    auto* s = berry->get_component<StrawberryScript>();
    // The reference turns false once the berry is destroyed, so the end of the test can ask about
    // it without touching the raw pointer.
    engine::Ref<engine::GameObject> alive(berry);
    s->KillMe();
    EXPECT_TRUE(s->gotMe);
    EXPECT_EQ(s->_sr->sorting_layer, "Hooks");
    s->KillMe();  // a second call changes nothing
    EXPECT_TRUE(s->is_invoking("DoneAnim"));
    w.seconds(1.02f);
    EXPECT_EQ(s->_sr->sorting_layer, "Efects");
    EXPECT_TRUE(s->_animator->get_bool("got"));
    // With the wait before, 2.62 s have passed since KillMe and the berry still exists. It is gone
    // by 2.77 s.
    w.seconds(1.6f);
    EXPECT_TRUE(alive);
    w.seconds(0.15f);
    EXPECT_FALSE(alive);
}

TEST(Strawberries, ABerryCollectedBeforeIsGoneBeforeItsFirstFrame) {
    LevelWorld w;
    // The flags are static, so they are reset to drop what another test left, and they must be set
    // before load, which is when the berry is looked up in them.
    SaveControl::strawberryGot.assign(100, 0);
    SaveControl::strawberryGot[8] = 1;
    w.load(fixture("build.toml"), 1);
    EXPECT_EQ(w.tile(3, 1).GetStrawberry(), nullptr);
}

TEST(Strawberries, ALevelPlayedForTwoMinutesBreaksTheBerry) {
    LevelWorld w;
    w.load(fixture("build.toml"));
    auto* s = w.tile(3, 1).GetStrawberry()->get_component<StrawberryScript>();
    // One frame from 119.9 s stays below the limit of 120 s, and ten more go past it.
    w.gm->timeOnLevel = 119.9f;
    w.frames(1);
    EXPECT_FALSE(s->isBroken);
    w.frames(10);
    EXPECT_TRUE(s->isBroken);
    EXPECT_TRUE(s->_animator->get_bool("broken"));
}

TEST(EnemyCrystals, ACrystalBurstsEveryTimeItIsAskedTo) {
    LevelWorld w;
    w.load(fixture("build.toml"));
    auto* crystal = w.tile(2, 3).GetEnemy()->get_component<EnemyCrystal>();
    for (int i = 0; i < 3; ++i) {
        crystal->SpawnFX();
        EXPECT_TRUE(crystal->animator->get_trigger("explode"));
        crystal->animator->reset_trigger("explode");  // as the animation consumes it
    }
    // The burst is only an effect: asking for it does not remove the obstacle from the tile.
    EXPECT_TRUE(w.tile(2, 3).HasRocks());
}
