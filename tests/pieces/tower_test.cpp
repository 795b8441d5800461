// Attaching and detaching towers, their patterns, shifts, bombs and the wind.
#include "support/level_world.hpp"

#include "engine/render/animator.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "pieces/tower_set.hpp"

using namespace qx;
using qx::testing::LevelWorld;
using qx::testing::fixture;

namespace {

// Each test gets a fresh towers.toml board. Spawn makes a tower that stands on no tile yet, and
// Build on a tile attaches it, so a test can act before, between and after the two.
class Towers : public ::testing::Test {
protected:
    void SetUp() override { w.load(fixture("towers.toml")); }
    TowerScript& Spawn(int kind) { return *w.spawn_tower(kind).get_component<TowerScript>(); }
    LevelWorld w;
};

}  // namespace

TEST_F(Towers, ATowerSpreadsTheKindOfItsOwnTile) {
    w.build(0, 2, 1);  // arc on energy: (1, 2), (2, 2), (3, 2)
    w.build(0, 0, 1);  // arc on water: (-1, 2) is off the board, (0, 2), (1, 2)
    w.seconds(0.5f);
    // The map lists the top row first, so y = 2 is the second group. Tile (1, 2) lies in both
    // patterns and ends as W, the later kind, while (2, 2) and (3, 2) keep their energy.
    EXPECT_EQ(w.power_map(), "E.W../WWEE./W.E../E..WE");
    // The house keeps both arrivals in the order in which the towers were built.
    EXPECT_EQ(w.house("home")->currentResources, (std::vector<int>{1, -1}));
}

TEST_F(Towers, AttachingTwiceLogsAndReturnsNothing) {
    TowerScript& t = Spawn(0);
    w.tile(2, 1).Build(t.game_object());
    // Build has already attached the tower, so the second attempt is refused with a delay of 0 and
    // a log entry.
    EXPECT_EQ(t.AttachToTile(w.tile(2, 1)), 0.0f);
    EXPECT_TRUE(w.log.contains("Already attached to tile"));
}

TEST_F(Towers, DetachingATowerThatStandsNowhereOnlyDenies) {
    TowerScript& t = Spawn(0);
    // The return value tells the caller which tile was left. It is nullptr both before the tower
    // is placed and after it has been detached once.
    EXPECT_EQ(t.DetachFromTile(), nullptr);
    w.tile(2, 1).Build(t.game_object());
    EXPECT_EQ(t.DetachFromTile(), &w.tile(2, 1));
    EXPECT_FALSE(t.isAttachedToTile);
    EXPECT_EQ(t.getTile(), nullptr);
    EXPECT_TRUE(t.animator->get_bool("off"));
    EXPECT_EQ(t.DetachFromTile(), nullptr);
}

// Build returns the time in seconds. A tower needs delayPowerFx, kind 3 takes 1.5 more, and a bomb
// without a power pattern takes a flat 1.0.
TEST_F(Towers, AttachmentReportsHowLongTheBoardNeeds) {
    EXPECT_FLOAT_EQ(w.tile(2, 1).Build(Spawn(0).game_object()), w.gm->delayPowerFx);
    EXPECT_FLOAT_EQ(w.tile(4, 0).Build(Spawn(3).game_object()), w.gm->delayPowerFx + 1.5f);
    EXPECT_FLOAT_EQ(w.tile(0, 0).Build(Spawn(5).game_object()), 1.0f);  // a bomb with no power pattern
}

TEST_F(Towers, ABombHidesItselfAfterLandingAndShowsAgainWhenDetached) {
    TowerScript& bomb = Spawn(5);
    Tile& t = w.tile(0, 0);
    t.Build(bomb.game_object());
    // The bomb hides between 1.45 s and 1.55 s. From then on its tile counts as free, yet the bomb
    // still knows it is attached, so DetachFromTile can bring it back.
    w.seconds(1.45f);
    EXPECT_TRUE(t.HasTower());
    w.seconds(0.1f);
    EXPECT_FALSE(bomb.game_object().active_self());
    EXPECT_FALSE(t.HasTower());
    EXPECT_FALSE(t.IsBlocked());
    bomb.DetachFromTile();
    EXPECT_TRUE(bomb.game_object().active_self());
    EXPECT_TRUE(bomb.animator->get_bool("off"));
}

TEST_F(Towers, ABombTakenBackBeforeItHidesStaysVisible) {
    TowerScript& bomb = Spawn(5);
    w.tile(0, 0).Build(bomb.game_object());
    // At 1.3 s the hiding is still to come. Detaching has to call it off, or the bomb would vanish
    // during the next half second while standing on no tile.
    w.seconds(1.3f);
    bomb.DetachFromTile();
    w.seconds(0.5f);
    EXPECT_TRUE(bomb.game_object().active_self());
}

TEST_F(Towers, BombOffsetsBeyondANonWrappingEdgeClearNothing) {
    TowerScript& bomb = Spawn(5);
    // The bomb is built on (4, 0), so {1, 0} points at (5, 0), outside the board, and {-1, 0} at
    // (3, 0). The count on (3, 0) shows that the bomb did go off.
    bomb.bombOffsets = {{1, 0}, {-1, 0}};  // right of (4, 1): off the board
    engine::GameObject* rocks = nullptr;
    for (const auto& c : w.tile(4, 1).game_object().children()) {
        if (c->compare_tag("Blocker")) rocks = c.get();
    }
    ASSERT_NE(rocks, nullptr);
    w.tile(4, 0).Build(bomb.game_object());
    w.seconds(0.6f);
    EXPECT_TRUE(w.tile(4, 1).HasRocks());
    EXPECT_EQ(w.tile(3, 0).disableObstacleCount, 1);
}

TEST(TowersOnALoopingBoard, BombOffsetsBeyondTheEdgeClearTheOppositeTile) {
    LevelWorld w;
    w.load(fixture("loop.toml"));
    engine::GameObject& bomb = w.spawn_tower(5);
    // From (4, 3) the offset leads to x = 5, which a looping board five tiles wide turns into x =
    // 0.
    bomb.get_component<TowerScript>()->bombOffsets = {{1, 0}};
    w.tile(4, 3).Build(bomb);
    w.seconds(0.6f);
    EXPECT_EQ(w.tile(0, 3).disableObstacleCount, 1);
}

TEST_F(Towers, FlashRedTintsTheBodyAndFadesBack) {
    TowerScript& t = Spawn(0);
    t.FlashRed();
    auto& m = t.sprite->material();
    EXPECT_EQ(m.get_color("_FlashColor"), engine::Color(1, 0, 0, 0));
    // The mix is read twice: early, while the red is still strong, and later, when it has faded to
    // nothing.
    w.frames(2);
    EXPECT_GT(m.get_float("_FlashMix"), 0.5f);
    w.seconds(0.35f);
    EXPECT_NEAR(m.get_float("_FlashMix"), 0.0f, 1e-4f);
}

TEST(TowerSetCounters, ReadAndWriteByIndexAndRefuseOthers) {
    TowerSet s;
    s[0] = 3;
    s[2] = 5;
    EXPECT_EQ(s.sphereCount, 3);
    EXPECT_EQ(s.rayCount, 5);
    try {
        // The index is checked before a counter is handed out, so the assignment throws and the
        // FAIL line is reached only if it does not.
        s[3] = 1;
        FAIL() << "index 3 was accepted";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Invalid tower id 3");
    }
}

TEST(TowersOnWind, AWindLevelAddsASecondAndBlowsAfterTheTower) {
    LevelWorld w;
    w.load(fixture("wind.toml"));
    engine::GameObject& tower = w.spawn_tower(2);
    EXPECT_FLOAT_EQ(w.tile(4, 1).Build(tower), w.gm->delayPowerFx + 1.0f);
}

TEST(TowersPrePlaced, APrePlacedTowerOnNoTileLogsItsPosition) {
    LevelWorld w;
    w.load(fixture("towers.toml"));
    engine::GameObject& t = w.spawn_tower(0);
    t.transform().set_position({5, 0, 0});
    // The tower stops being the player's even when no tile is found under it. The missing tile is
    // only logged.
    t.get_component<TowerScript>()->InitAsNotPlayers();
    EXPECT_TRUE(w.log.contains("No tile for tower at (5.00, 0.00, 0.00)"));
    EXPECT_FALSE(t.get_component<TowerScript>()->playerTower);
}
