// Mines relaying power, restored from the history, and fed water.
#include "support/level_world.hpp"
#include "support/play_world.hpp"

#include "pieces/mine_script.hpp"

using namespace qx;
using qx::testing::LevelWorld;
using qx::testing::fixture;

// The third argument marks a change as a restore, and there is no source tower. The mine on the
// tile follows the value, 1 on and 0 off, but passes nothing on, so (4, 0) stays at 0.
TEST(Mines, RestoringTheirTileSetsThemRunningExactlyWhenItHoldsAResource) {
    LevelWorld w;
    w.load(fixture("power.toml"));
    MineScript* m = w.tile(3, 0).GetMine();
    w.tile(3, 0).PowerChange(nullptr, 1, true);
    EXPECT_TRUE(m->houseScript->powered);
    EXPECT_EQ(w.tile(4, 0).powerLvl, 0);  // no relay from a restore
    w.tile(3, 0).PowerChange(nullptr, 0, true);
    EXPECT_FALSE(m->houseScript->powered);
}

TEST(Mines, WaterStartsAMineAndItSpreadsWater) {
    LevelWorld w;
    w.load(fixture("power.toml"));
    engine::GameObject& tower = w.spawn_tower(0);
    auto* ts = tower.get_component<TowerScript>();
    // The pattern and the water under the tower must both be there before PowerUp, which spreads
    // the kind of the tower's own tile. From (2, 0) the offset {1, 0} reaches the mine on (3, 0).
    ts->powerOffsets = {{1, 0}};
    ts->playerTower = false;
    w.tile(2, 0).PowerChange(nullptr, -1, true);
    // The tower is hung under its tile by hand instead of with Build, so the spreading is started
    // by the explicit PowerUp call.
    tower.set_parent(&w.tile(2, 0).game_object());
    ts->PowerUp();
    EXPECT_EQ(w.tile(3, 0).powerLvl, -1);
    EXPECT_EQ(w.tile(4, 0).powerLvl, -1);
    EXPECT_EQ(w.tile(4, 1).powerLvl, -1);
    // The mine on (4, 0) was started by water that came through the first mine, not from the
    // tower.
    EXPECT_TRUE(w.tile(4, 0).GetMine()->houseScript->powered);
}

TEST(Mines, AMineRelayingWaterToAnotherDropsTheirLink) {
    LevelWorld w;
    w.load(fixture("power.toml"));
    MineScript* m = w.tile(3, 0).GetMine();
    MineScript* n = w.tile(4, 0).GetMine();
    // A link is kept on both sides: n lists its source in poweredBy, and m lists what it feeds in
    // powers. Energy sets the link up, and water from the same source must remove both entries, or
    // one mine would still refer to the other.
    n->PowerChange(m->towerScript.get(), 1, 1);
    ASSERT_EQ(n->poweredBy.size(), 1u);
    n->PowerChange(m->towerScript.get(), -1, -1);
    EXPECT_TRUE(n->poweredBy.empty());
    EXPECT_TRUE(m->powers.empty());
}

// Two mines on fields, each in the other's pattern; the second's pattern reaches the
// house. A side tower on (1, 0) feeds the first mine; one on (0, 0) feeds nothing.
const char* kTwoMines = R"(
board = """
.     .     .     .     .
.     .     .     .     .
.     .     .     home  .
E     E     E+m   E+n   .
"""
[settings]
level = 11
towerPrefab1 = "side"
towerPrefab2 = "side"
[house.home]
needs = ["energy"]
[mine.m]
power = "o 1"
[mine.n]
power = [[-1, 0], [0, -1]]
)";

TEST(Mines, AfterAnUndoTheSameFeedingMoveRunsTheChainAgain) {
    // Each pass opens the level anew, so the second differs from the first only by the move on (0,
    // 0) and its undo. Any trace that the undo leaves in the mines would show up as a broken
    // chain.
    for (bool undoFirst : {false, true}) {
        SCOPED_TRACE(undoFirst ? "after a move elsewhere and its undo" : "as the first move");
        qx::testing::LevelFolder dir;
        qx::testing::PlayWorld w;
        w.add_level("Mines", dir.write("mines.toml", kTwoMines));
        w.open("Mines");
        MineScript* m = w.tile(2, 0).GetMine();
        MineScript* n = w.tile(3, 0).GetMine();
        if (undoFirst) {
            w.build(0, 0);
            w.tap_restart();
            // The undo plays out over several frames, and the next move may only be made once the
            // turn has ended.
            w.until([&] { return !w.gm->TurnInProgress(); });
            w.seconds(0.5f);
            EXPECT_FALSE(m->houseScript->powered);
            EXPECT_FALSE(n->houseScript->powered);
        }
        // The side tower starts m, m starts n, and n supplies the house. Since n also points back
        // at m, the chain has to come to an end on its own.
        w.build(1, 0);
        EXPECT_TRUE(m->houseScript->powered);
        EXPECT_TRUE(n->houseScript->powered);
        EXPECT_TRUE(w.house("home")->powered);
    }
}
