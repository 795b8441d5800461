// Spreading a tower's resource, replacing resource objects, arrival flashes and the
// enemy preview.
#include "support/level_world.hpp"

#include <limits>

#include "engine/render/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "pieces/mine_script.hpp"

using namespace qx;
using qx::testing::LevelWorld;
using qx::testing::fixture;

namespace {

// A player tower standing on (x, y) with its own pattern, not yet attached.
TowerScript& PatternTower(LevelWorld& w, int x, int y, std::vector<PowerOffset> pattern) {
    engine::GameObject& o = w.spawn_tower(0);
    auto* ts = o.get_component<TowerScript>();
    ts->powerOffsets = std::move(pattern);
    o.set_parent(&w.tile(x, y).game_object());
    return *ts;
}

}  // namespace

TEST(PowerPropagation, LargePatternsUseTheLargeDelayAndArriveInEqualSteps) {
    {
        LevelWorld w;
        w.load(fixture("power.toml"));
        TowerScript& five = PatternTower(w, 0, 2, {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {0, -1}});
        EXPECT_FLOAT_EQ(w.board->ChangeTilesPower(&five, w.tile(0, 2), 1, five.powerOffsets),
                        w.gm->delayPowerLargeFx);
        EXPECT_GE(w.gm->restartButtonLockTimer, w.gm->delayPowerLargeFx);
    }
    LevelWorld w4;
    w4.load(fixture("power.toml"));
    TowerScript& four = PatternTower(w4, 0, 2, {{1, 0}, {0, -1}, {1, -1}, {2, -1}});
    EXPECT_FLOAT_EQ(w4.board->ChangeTilesPower(&four, w4.tile(0, 2), -1, four.powerOffsets), w4.gm->delayPowerFx);
    // Tile i of n arrives after (T / n) * i: 0, 0.075, 0.15, 0.225 s; the first after a frame.
    const std::array<std::pair<int, int>, 4> cells{{{1, 2}, {0, 3}, {1, 3}, {2, 3}}};
    const std::array<int, 4> frameOfArrival{1, 5, 9, 14};
    for (int frame = 1; frame <= 15; ++frame) {
        w4.frames(1);
        for (size_t i = 0; i < cells.size(); ++i) {
            const int expected = frame >= frameOfArrival[i] ? -1 : 0;
            EXPECT_EQ(w4.tile(cells[i].first, cells[i].second).powerLvl, expected) << "tile " << i << " frame " << frame;
        }
    }
}

TEST(PowerPropagation, PrePlacedAndMineTowersChangeTheirPatternAtOnce) {
    LevelWorld w;
    w.load(fixture("power.toml"));
    TowerScript& t = PatternTower(w, 0, 2, {{1, 0}, {1, -1}});
    t.playerTower = false;
    EXPECT_EQ(w.board->ChangeTilesPower(&t, w.tile(0, 2), 1, t.powerOffsets), 0.0f);
    EXPECT_EQ(w.tile(1, 2).powerLvl, 1);
    EXPECT_EQ(w.tile(1, 3).powerLvl, 1);
}

TEST(PowerPropagation, APatternWrappingOntoOneTileTwiceChangesItOnce) {
    LevelWorld w;
    w.load(fixture("loop.toml"));
    TowerScript& t = PatternTower(w, 0, 0, {{2, -1}, {-3, -1}});
    t.playerTower = false;
    w.board->ChangeTilesPower(&t, w.tile(0, 0), 1, t.powerOffsets);
    EXPECT_EQ(w.house("ring")->currentResources, std::vector<int>{1});
}

// An offset no board can reach names no tile, even one whose sum with the cell would not
// fit in an int.
TEST(PowerPropagation, AnOffsetBeyondTheBoardNamesNoTileHoweverLarge) {
    LevelWorld w;
    w.load(fixture("loop.toml"));
    const int most = std::numeric_limits<int>::max(), least = std::numeric_limits<int>::min();
    const PowerOffset beyond[] = {{most, 0}, {least, 0}, {0, most}, {0, least}, {5, 0}, {0, -4}};
    for (const PowerOffset& o : beyond) EXPECT_EQ(w.board->GetTileAtOffset(4, 3, o), nullptr) << o.x << "," << o.y;
    // Within reach a looping board wraps as before.
    EXPECT_EQ(w.board->GetTileAtOffset(4, 3, {1, 0}), &w.tile(0, 3));
    EXPECT_EQ(w.board->GetTileAtOffset(4, 3, {-4, 3}), &w.tile(0, 0));
}

TEST(PowerPropagation, AnUnpoweredMineTakesTheSpreadingOverAndRelaysAlongItsChain) {
    LevelWorld w;
    w.load(fixture("power.toml"));
    engine::GameObject& tower = w.spawn_tower(0);
    tower.get_component<TowerScript>()->powerOffsets = {{1, 0}, {2, 0}, {3, 0}, {4, 0}};
    w.gm->TowerBuild(nullptr, tower, w.tile(0, 0));
    w.seconds(0.3f);
    // The creep and the fixed rocks kept their starting fields from counting.
    EXPECT_EQ(w.power_map(), "...../E..../...EE/EEEEE");
    auto* m = w.tile(3, 0).GetMine();
    auto* n = w.tile(4, 0).GetMine();
    EXPECT_TRUE(m->houseScript->powered);
    EXPECT_TRUE(n->houseScript->powered);
    ASSERT_EQ(n->poweredBy.size(), 1u);
    EXPECT_EQ(n->poweredBy[0].get(), m);
    EXPECT_EQ(m->powers.size(), 1u);
    // The second mine's relay back to the first neither links nor spreads again.
    EXPECT_TRUE(m->poweredBy.empty());
    EXPECT_TRUE(m->Chained(*n));
    EXPECT_FALSE(n->Chained(*m));
    // The crystal's rocks keep the tile as it was.
    EXPECT_EQ(w.tile(4, 2).powerLvl, 0);
}

TEST(PowerPropagation, ChangingTheKindReplacesTheResourceObjectAfterItsFade) {
    LevelWorld w;
    w.load(fixture("power.toml"));
    Tile& t = w.tile(0, 2);
    engine::GameObject* crystal = t.GetResource();
    ASSERT_NE(crystal, nullptr);
    EXPECT_TRUE(crystal->compare_tag("EnergyField"));
    t.PowerChange(nullptr, -1, false);
    EXPECT_EQ(t.powerLvl, -1);
    w.frames(2);  // the 0.03 s fade
    for (auto* sr : crystal->get_components_in_children<engine::SpriteRenderer>(false)) EXPECT_EQ(sr->color.a, 0.0f);
    w.frames(3);
    EXPECT_EQ(t.GetResource(), crystal);  // still there at 0.083 s
    w.frames(1);
    EXPECT_EQ(t.GetResource(), nullptr);  // gone at 0.09 s, nothing yet: not buildable
    EXPECT_FALSE(t.CanBuild());
    w.frames(1);
    ASSERT_NE(t.GetResource(), nullptr);  // the water object at 0.11 s
    EXPECT_TRUE(t.GetResource()->compare_tag("WaterField"));
    EXPECT_TRUE(t.CanBuild());
}

// A slow frame (a busy machine, the window's first frame) that covers both the old
// object's destruction and the new one's arrival still leaves the tile its new object.
TEST(PowerPropagation, ALongFrameOverTheReplacementStillBringsTheNewObject) {
    LevelWorld w;
    w.load(fixture("power.toml"));
    Tile& t = w.tile(0, 2);
    t.PowerChange(nullptr, -1, false);
    w.world.step(0.08f);
    w.world.step(0.1f);  // 0.18 s: the destruction at 0.09 s and the arrival at 0.11 s at once
    ASSERT_NE(t.GetResource(), nullptr);
    EXPECT_TRUE(t.GetResource()->compare_tag("WaterField"));
    EXPECT_TRUE(t.CanBuild());
}

TEST(PowerPropagation, ArrivalsOfTheSameKindKeepTheObjectAndShareOneFlash) {
    LevelWorld w;
    w.load(fixture("power.toml"));
    w.gm->timeOnLevel = 5;
    Tile& t = w.tile(2, 2);  // the house tile, empty
    t.PowerChange(nullptr, 1, false);
    ASSERT_NE(t.resourceFlash.get(), nullptr);
    engine::GameObject* flash = t.resourceFlash.get();
    w.frames(8);
    engine::GameObject* crystal = t.GetResource();
    ASSERT_NE(crystal, nullptr);
    EXPECT_TRUE(crystal->compare_tag("EnergyField"));
    t.PowerChange(nullptr, 1, false);
    w.frames(8);
    EXPECT_EQ(t.GetResource(), crystal);
    EXPECT_EQ(t.resourceFlash.get(), flash);
    EXPECT_EQ(w.log.count("power change na zasob"), 1u);
    EXPECT_EQ(w.house("home")->currentResources, (std::vector<int>{1, 1}));
    EXPECT_TRUE(w.house("home")->powered);
    // The restarted flash lives a full second from its start.
    EXPECT_EQ(flash->get_component<engine::Animator>()->current_state(), "PowerUpTile");
    w.seconds(0.8f);
    EXPECT_EQ(t.resourceFlash.get(), nullptr);
}

TEST(PowerPropagation, NoFlashInTheFirstSecondOfALevel) {
    LevelWorld w;
    w.load(fixture("power.toml"));
    w.tile(1, 3).PowerChange(nullptr, 1, false);
    w.tile(1, 2).PowerChange(nullptr, -1, false);
    EXPECT_EQ(w.tile(1, 3).resourceFlash.get(), nullptr);
    EXPECT_EQ(w.tile(1, 2).resourceFlash.get(), nullptr);
    EXPECT_FALSE(w.log.contains("power change na zasob"));
}

TEST(PowerPropagation, FixedRocksKeepTheirResourceToggleRocksDoNot) {
    LevelWorld w;
    w.load(fixture("power.toml"));
    w.gm->timeOnLevel = 5;
    Tile& fixed = w.tile(2, 1);
    Tile& toggle = w.tile(3, 1);
    // The fixed rocks kept even the starting field from becoming the tile's kind.
    ASSERT_EQ(fixed.powerLvl, 0);
    ASSERT_EQ(toggle.powerLvl, 1);
    engine::GameObject* kept = fixed.GetResource();
    ASSERT_NE(kept, nullptr);
    fixed.PowerChange(nullptr, -1, false);
    toggle.PowerChange(nullptr, -1, false);
    w.frames(8);
    EXPECT_EQ(fixed.powerLvl, 0);
    EXPECT_EQ(fixed.GetResource(), kept);
    EXPECT_NE(fixed.resourceFlash.get(), nullptr);  // still flashes
    EXPECT_EQ(toggle.powerLvl, -1);
    EXPECT_TRUE(toggle.GetResource()->compare_tag("WaterField"));
    // Restoring from the history cannot change the fixed rock's tile either.
    fixed.PowerChange(nullptr, 1, true);
    EXPECT_EQ(fixed.powerLvl, 0);
}

TEST(PowerPropagation, RestoringFromHistoryChangesCreepTilesWithoutEffects) {
    LevelWorld w;
    w.load(fixture("power.toml"));
    w.gm->timeOnLevel = 5;
    Tile& creep = w.tile(0, 1);
    EXPECT_EQ(creep.powerLvl, 0);  // creep kept its field from becoming the tile's kind
    creep.PowerChange(nullptr, 1, false);
    EXPECT_EQ(creep.powerLvl, 0);
    creep.PowerChange(nullptr, -1, true);
    EXPECT_EQ(creep.powerLvl, -1);
    Tile& home = w.tile(2, 2);
    home.PowerChange(nullptr, 1, true);
    EXPECT_EQ(home.powerLvl, 1);
    EXPECT_TRUE(w.house("home")->currentResources.empty());
    EXPECT_EQ(home.resourceFlash.get(), nullptr);
}

TEST(PowerPropagation, TheEnemyPreviewFollowsMinesPoweredOrNot) {
    LevelWorld w;
    w.load(fixture("power.toml"));
    TowerScript& t = PatternTower(w, 0, 0, {{3, 0}});
    std::vector<engine::GameObject*> rocks;
    w.board->WillPowerRocks(rocks, w.tile(0, 0), t);
    ASSERT_EQ(rocks.size(), 1u);
    EXPECT_EQ(rocks[0], w.tile(4, 2).GetEnemy());
    // Every tile once: the mine at (3, 0), the mine at (4, 0), and what the second reaches.
    EXPECT_EQ(w.board->willPowerTiles.size(), 4u);
    EXPECT_EQ(w.power_map(), "...../E..../...E./E....");  // nothing changed
}
