// Creep growing every turn and its undo.
#include "support/level_world.hpp"

#include "engine/render/animator.hpp"
#include "pieces/creep_spreading.hpp"

using namespace qx;
using qx::testing::LevelWorld;
using qx::testing::fixture;

namespace {

// Counts objects, not covered tiles, so two creeps on one tile show up here though the map prints
// a single C. Destroyed objects can still be listed as children and are skipped.
int CreepCount(LevelWorld& w) {
    int n = 0;
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 4; ++y) {
            for (const auto& c : w.tile(x, y).game_object().children()) {
                if (c->state() != engine::GameObject::State::destroyed && c->compare_tag("Creep")) ++n;
            }
        }
    }
    return n;
}

// Cells that hold creep, row 3 first.
std::string CreepMap(LevelWorld& w) {
    // The top row comes first: "C..../..C.C/...../....C" means creep at (0,3), (2,2), (4,2) and
    // (4,0).
    std::string out;
    for (int y = 3; y >= 0; --y) {
        for (int x = 0; x < 5; ++x) out += w.tile(x, y).HasCreep() ? 'C' : '.';
        if (y > 0) out += '/';
    }
    return out;
}

class Creep : public ::testing::Test {
protected:
    void SetUp() override { w.load(fixture("creep.toml")); }
    LevelWorld w;
};

}  // namespace

TEST_F(Creep, EachCreepGrowsIntoItsFreeNeighboursAndItsUndoTakesTheGrowthBack) {
    // Taken before the turn, because growth clears the power of the tiles it covers; it is put
    // back and compared after the undo.
    const std::string power = w.power_map();
    EXPECT_EQ(CreepMap(w), "C..../..C.C/...../....C");
    EXPECT_EQ(w.gm->onNextTurn.size(), 4u);
    w.gm->NextTurn();
    EXPECT_EQ(w.log.count("Next turn 0"), 1u);
    // Not into the mine, the supplied house, off the board, or twice into one tile.
    EXPECT_EQ(CreepMap(w), "CCC.C/CCCCC/...../...CC");
    // Tile (3,2) borders the creeps at (2,2) and (4,2) but gets one growth, so the total is 11 and
    // not 12.
    EXPECT_EQ(CreepCount(w), 4 + 7);
    EXPECT_TRUE(w.house("home")->creeped);
    EXPECT_FALSE(w.house("full")->creeped);
    EXPECT_EQ(w.tile(1, 3).powerLvl, 0);  // covered fields are cleared
    EXPECT_EQ(w.tile(1, 2).powerLvl, 0);
    // The growth slides out of its parent and grows to full size.
    w.seconds(0.55f);
    auto* grown = w.tile(1, 3).game_object().get_component_in_children<CreepSpreading>();
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(grown->tile.get(), &w.tile(1, 3));
    EXPECT_NEAR(grown->game_object().transform().position().x, w.tile(1, 3).game_object().transform().position().x, 1e-4f);
    EXPECT_NEAR(grown->game_object().transform().local_scale().x, 1.0f, 1e-4f);
    EXPECT_EQ(w.gm->onNextTurn.size(), 11u);  // the new creep acts from the next turn on

    w.gm->UndoTurn();
    EXPECT_TRUE(w.log.contains("Undo turn 0"));
    w.frames(1);
    EXPECT_EQ(CreepMap(w), "C..../..C.C/...../....C");
    EXPECT_EQ(w.gm->onNextTurn.size(), 4u);
    EXPECT_FALSE(w.house("home")->creeped);
    w.restore_power(power);
    w.frames(8);
    EXPECT_EQ(w.power_map(), power);
    EXPECT_TRUE(w.tile(1, 3).CanBuild());
}

TEST_F(Creep, ACreepThatGrewSetsItsSpreadTrigger) {
    auto* corner = w.tile(0, 3).game_object().get_component_in_children<CreepSpreading>();
    w.gm->NextTurn();
    // No frame is stepped after the turn, so the trigger is read before the animator has a chance
    // to use it up.
    EXPECT_TRUE(corner->animator->get_trigger("spread"));
}

TEST_F(Creep, AHouseWithEnergyOnItsWayIsNotCovered) {
    // The first test shows creep covering this house; the flag is the one difference here.
    w.house("home")->pendingPowered = true;
    w.gm->NextTurn();
    EXPECT_FALSE(w.house("home")->creeped);
    EXPECT_FALSE(w.tile(0, 2).HasCreep());
}

TEST_F(Creep, GrowthOfLaterTurnsIsUndoneFirstThenItsParents) {
    w.gm->NextTurn();
    w.frames(1);
    w.gm->NextTurn();
    w.frames(1);
    // The seven creeps of the first turn now grow as well, adding five: (3,3), (0,1), (1,1), (3,1)
    // and (2,0). The undos must take off these five, then the seven.
    EXPECT_EQ(CreepMap(w), "CCCCC/CCCCC/CC.C./..CCC");
    w.gm->UndoTurn();
    w.frames(1);
    EXPECT_EQ(CreepMap(w), "CCC.C/CCCCC/...../...CC");
    w.gm->UndoTurn();
    w.frames(1);
    EXPECT_EQ(CreepMap(w), "C..../..C.C/...../....C");
}

TEST_F(Creep, TurnsBeyondTheFirstFiveAreRecordedToo) {
    // A creep starts with five turn records, 0 to 4, so turn 7 has no slot until the list is
    // extended.
    w.gm->turnId = 7;
    w.gm->NextTurn();
    w.frames(1);
    EXPECT_NE(CreepMap(w), "C..../..C.C/...../....C");
    w.gm->UndoTurn();
    w.frames(1);
    EXPECT_EQ(CreepMap(w), "C..../..C.C/...../....C");
}

TEST(CreepAlone, ACreepWithoutControllerBoardOrAnimatorWarnsAndNeverGrows) {
    LevelWorld w(false);
    engine::GameObject& o = w.world.create_object("stray");
    auto& c = o.add_component<CreepSpreading>();
    w.frames(1);
    EXPECT_TRUE(w.log.contains("Missing GameManager"));
    EXPECT_TRUE(w.log.contains("Missing Tileset"));
    EXPECT_TRUE(w.log.contains("Missing animator!"));
    // The turns are called directly, since there is no controller to do it. Both must cope with
    // the missing board and animator, and turn 0 fits the five records, so their number stays the
    // same.
    c.Turn(0);
    c.UndoTurn(0);
    EXPECT_EQ(c.turnChanges.size(), 5u);
}

TEST(CreepAlone, ACreepOffTheBoardWarnsOfItsPosition) {
    LevelWorld w;
    w.load(fixture("creep.toml"));
    // The board is 5 by 4 tiles, so (9, 9) lies outside it.
    w.world.instantiate(*w.content->templates.creep, {9, 9, 0});
    w.frames(1);
    EXPECT_TRUE(w.log.contains("Invalid position?"));
}
