// Whether a tower may be built, the previews while it is dragged, and placing it.
#include "support/level_world.hpp"

#include "board/build_marker.hpp"
#include "board/check_shift_resource_change.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "pieces/strawberry_script.hpp"
#include "scenes/warp_script.hpp"

using namespace qx;
using qx::testing::LevelWorld;
using qx::testing::fixture;

namespace {

// Reads the marker that tells whether a tile can take the dragged tower. The numbers are the
// CAN_BUILD constants of BuildMarker.
int State(Tile& t) { return t.buildMarker->canBuildAnimator->get_integer("state"); }
// The preview animator carries what the dragged tower would do to this tile: power, shift, blocked
// and bombed. These values are read separately from whether the marker is shown.
engine::Animator& Preview(Tile& t) { return *t.buildMarker->willPowerAnimator; }
bool Previewing(Tile& t) { return t.buildMarker->willPowerMarker->active_self(); }

class BuildTargeting : public ::testing::Test {
protected:
    void SetUp() override { w.load(fixture("build.toml")); }
    // Spawns a tower that is not on a tile yet, as while it is dragged. In the tests below kind 0
    // gives power, 3 shifts along the row, 4 shifts along the column and 5 bombs.
    TowerScript& Held(int kind) { return *w.spawn_tower(kind).get_component<TowerScript>(); }
    LevelWorld w;
};

}  // namespace

TEST_F(BuildTargeting, BuildableTilesAreFreeAndHoldAResourceObject) {
    EXPECT_TRUE(w.tile(0, 3).CanBuild());
    EXPECT_TRUE(w.tile(1, 3).CanBuild());
    EXPECT_FALSE(w.tile(3, 3).CanBuild());  // nothing to pump
    EXPECT_FALSE(w.tile(2, 3).CanBuild());  // rocks with a crystal
    EXPECT_FALSE(w.tile(1, 1).CanBuild());  // rocks
    EXPECT_FALSE(w.tile(1, 0).CanBuild());  // the house
    Tile& t = w.tile(0, 2);
    // Lowering the power swaps the crystal for a water object, and for some frames the tile holds
    // neither. CanBuild asks for the object itself, so it is false after six frames and true again
    // after the seventh.
    t.PowerChange(nullptr, -1, false);
    w.frames(6);  // the old crystal is gone, the water object not there yet
    EXPECT_FALSE(t.CanBuild());
    w.frames(1);
    EXPECT_TRUE(t.CanBuild());
}

TEST_F(BuildTargeting, AWarpEntryIsBuildableAndBuildingOnItAttachesNothing) {
    Tile& t = w.tile(3, 3);
    // This tile cannot be built on by itself. The portal, added as its child, is what makes
    // HasWarp and CanBuild true.
    w.world.instantiate(*w.content->templates.warpPortal, &t.game_object());
    EXPECT_TRUE(t.HasWarp());
    EXPECT_TRUE(t.CanBuild());
    t.StartBuilding();
    EXPECT_EQ(State(t), BuildMarker::CAN_BUILD_ALLOW);
    EXPECT_TRUE(t.buildMarker->canBuildAnimator->get_bool("warp"));
    TowerScript& ts = Held(0);
    t.SetAsBuildTarget(&ts.powerOffsets, t.powerLvl, &ts);
    EXPECT_FALSE(Previewing(w.tile(2, 3)));  // no power preview from a warp
    // On a warp, Build returns 0 and leaves the tower unattached, unlike a normal build, which
    // returns the delay for the power effect.
    EXPECT_EQ(t.Build(ts.game_object()), 0.0f);
    EXPECT_FALSE(ts.isAttachedToTile);
}

// The board's StartBuilding marks its tiles at once, with ALLOW where CanBuild holds and OFF
// elsewhere. CancelBuilding turns the lit ones off again.
TEST_F(BuildTargeting, StartingADragLightsTheBuildableTiles) {
    w.board->StartBuilding();
    EXPECT_EQ(State(w.tile(0, 3)), BuildMarker::CAN_BUILD_ALLOW);
    EXPECT_EQ(State(w.tile(2, 3)), BuildMarker::CAN_BUILD_OFF);
    EXPECT_EQ(State(w.tile(1, 0)), BuildMarker::CAN_BUILD_OFF);
    w.board->CancelBuilding();
    EXPECT_EQ(State(w.tile(0, 3)), BuildMarker::CAN_BUILD_OFF);
}

TEST_F(BuildTargeting, ThePreviewShowsThePatternAndLeavesNothingBehindWhenItMoves) {
    w.board->StartBuilding();
    TowerScript& arc = Held(0);
    Tile& first = w.tile(1, 2);
    first.SetAsBuildTarget(&arc.powerOffsets, first.powerLvl, &arc);
    EXPECT_EQ(State(first), BuildMarker::CAN_BUILD_PLACE);
    // From (1,2) the pattern reaches (0,3), (1,3) and (2,3). The first two can take power and
    // preview a level of 1.
    for (auto* t : {&w.tile(0, 3), &w.tile(1, 3)}) {
        EXPECT_TRUE(Previewing(*t));
        EXPECT_FALSE(Preview(*t).get_bool("blocked"));
        EXPECT_EQ(Preview(*t).get_integer("power"), 1);
    }
    // The third tile is rocks with a crystal. It was OFF when the drag began and now shows
    // DISALLOW in place of a power preview.
    EXPECT_EQ(State(w.tile(2, 3)), BuildMarker::CAN_BUILD_DISALLOW);  // the crystal
    EXPECT_FALSE(Previewing(w.tile(2, 3)));

    // The old target is cancelled before the next one is set. That has to clear the whole pattern
    // as well as the target's own state.
    first.CancelBuildTarget(&arc);
    Tile& next = w.tile(2, 1);
    next.SetAsBuildTarget(&arc.powerOffsets, next.powerLvl, &arc);
    // The drag is still going on, so the old target returns to ALLOW and not to OFF. The crystal
    // tile goes back to OFF, its state before it was aimed at.
    EXPECT_EQ(State(first), BuildMarker::CAN_BUILD_ALLOW);
    EXPECT_FALSE(Previewing(w.tile(0, 3)));
    EXPECT_EQ(State(w.tile(0, 3)), BuildMarker::CAN_BUILD_ALLOW);
    EXPECT_EQ(State(w.tile(2, 3)), BuildMarker::CAN_BUILD_OFF);
    EXPECT_TRUE(Previewing(w.tile(2, 2)));
    EXPECT_EQ(Preview(w.tile(2, 2)).get_integer("power"), 1);
}

TEST_F(BuildTargeting, AnUnbuildableTargetPreviewsItsPatternAsBlocked) {
    w.board->StartBuilding();
    TowerScript& arc = Held(0);
    Tile& rocks = w.tile(1, 1);
    // The pattern is shown even where the tower cannot stand, but flagged as blocked and with
    // power 0, where an allowed target would show 1.
    rocks.SetAsBuildTarget(&arc.powerOffsets, rocks.powerLvl, &arc);
    EXPECT_EQ(State(rocks), BuildMarker::CAN_BUILD_DISALLOW);
    EXPECT_TRUE(Previewing(w.tile(0, 2)));
    EXPECT_TRUE(Preview(w.tile(0, 2)).get_bool("blocked"));
    EXPECT_EQ(Preview(w.tile(0, 2)).get_integer("power"), 0);
}

TEST_F(BuildTargeting, ShiftPreviewsRunTheOtherWayOnWater) {
    w.board->StartBuilding();
    TowerScript& horizontal = Held(3);
    Tile& energy = w.tile(1, 2);
    energy.SetAsBuildTarget(&horizontal.powerOffsets, energy.powerLvl, &horizontal);
    // A horizontal tower marks the rest of its row, leaving out the tile it is held over. On an
    // energy tile the row shifts right.
    for (int x : {0, 2, 3, 4}) EXPECT_EQ(Preview(w.tile(x, 2)).get_integer("shift"), BuildMarker::CAN_SHIFT_RIGHT);
    energy.CancelBuildTarget(&horizontal);
    // Hiding the marker is not enough: the shift value must also return to 0, or a later preview
    // on this tile could show an old arrow.
    EXPECT_EQ(Preview(w.tile(3, 2)).get_integer("shift"), 0);
    EXPECT_FALSE(Previewing(w.tile(3, 2)));

    Tile& water = w.tile(2, 2);
    water.SetAsBuildTarget(&horizontal.powerOffsets, water.powerLvl, &horizontal);
    // The same tower over water turns the direction round, so the type of the target tile decides
    // it and not the tower alone.
    for (int x : {0, 1, 3, 4}) EXPECT_EQ(Preview(w.tile(x, 2)).get_integer("shift"), BuildMarker::CAN_SHIFT_LEFT);
    water.CancelBuildTarget(&horizontal);

    TowerScript& vertical = Held(4);
    water.SetAsBuildTarget(&vertical.powerOffsets, water.powerLvl, &vertical);
    // The column works like the row: over water the vertical tower shifts down, and its own tile
    // at y 2 is left out.
    for (int y : {0, 1, 3}) EXPECT_EQ(Preview(w.tile(2, y)).get_integer("shift"), BuildMarker::CAN_SHIFT_DOWN);
}

TEST_F(BuildTargeting, BombPreviewsMarkTheBombedTiles) {
    w.board->StartBuilding();
    TowerScript& bomb = Held(5);
    Tile& t = w.tile(2, 1);
    t.SetAsBuildTarget(&bomb.powerOffsets, t.powerLvl, &bomb);
    // The bomb reaches the four direct neighbours of (2,1). One of them, (1,1), is rocks, so a
    // tile need not be buildable to be marked.
    for (auto [x, y] : {std::pair{2, 2}, {3, 1}, {2, 0}, {1, 1}}) {
        EXPECT_TRUE(Preview(w.tile(x, y)).get_bool("bombed")) << x << "," << y;
    }
    t.CancelBuildTarget(&bomb);
    EXPECT_FALSE(Preview(w.tile(1, 1)).get_bool("bombed"));
}

TEST(BuildTargetingWrap, APatternReachingOneTileTwiceVisitsItOnce) {
    LevelWorld w;
    w.load(fixture("loop.toml"));
    // In this level the board wraps round. From x 0, four steps right end at 4, and one step left
    // goes over the edge to 4 as well.
    std::vector<PowerOffset> twice{{4, 0}, {-1, 0}};
    int visits = 0;
    w.tile(0, 0).DoOverOffsetTiles(&twice, [&](Tile& t) {
        EXPECT_EQ(&t, &w.tile(4, 0));
        ++visits;
    });
    // The callback must run once per tile and not once per offset, or an effect applied through it
    // would hit this tile twice.
    EXPECT_EQ(visits, 1);
}

TEST_F(BuildTargeting, BuildingPlacesTheTowerOnTheTileAndAttachesIt) {
    TowerScript& arc = Held(0);
    Tile& t = w.tile(1, 2);
    const float took = t.Build(arc.game_object());
    // The return value is the time the caller has to allow for the power effect; where nothing is
    // attached it is 0.
    EXPECT_FLOAT_EQ(took, w.gm->delayPowerFx);
    // The tower becomes a child of the tile and sits 0.05 below its centre, while the tile's own
    // sprite is switched off.
    EXPECT_EQ(arc.game_object().parent(), &t.game_object());
    const auto p = arc.game_object().transform().position();
    const auto c = t.game_object().transform().position();
    EXPECT_FLOAT_EQ(p.y, c.y - 0.05f);
    EXPECT_TRUE(arc.isAttachedToTile);
    EXPECT_TRUE(t.HasTower());
    EXPECT_FALSE(t._spriterenderer->enabled());
    // The resource object gets a link to the tower standing on it.
    EXPECT_EQ(t.GetResource()->get_component<CheckShiftResourceChange>()->ts.get(), &arc);
}

TEST_F(BuildTargeting, AShiftingTowerGivesItsTileTheShiftLook) {
    TowerScript& horizontal = Held(3);
    Tile& t = w.tile(1, 2);
    t.Build(horizontal.game_object());
    engine::GameObject* crystal = t.GetResource();
    // The shift look is checked after one frame. The crystal has a child for each look, and
    // exactly one of the two may be active.
    w.frames(1);
    EXPECT_FALSE(crystal->find_child("Normal")->active_self());
    EXPECT_TRUE(crystal->find_child("Shift")->active_self());
}

TEST_F(BuildTargeting, BuildingOnAStrawberryCollectsIt) {
    // The list of collected strawberries is static, so it is reset here; a mark left by an earlier
    // test could make this one count as already taken.
    SaveControl::strawberryGot.assign(100, 0);
    TowerScript& arc = Held(0);
    engine::GameObject* berry = w.tile(3, 1).GetStrawberry();
    ASSERT_NE(berry, nullptr);
    w.tile(3, 1).Build(arc.game_object());
    EXPECT_EQ(GameManager::strawberryGot, 1);
    EXPECT_TRUE(berry->get_component<StrawberryScript>()->gotMe);
}

TEST_F(BuildTargeting, CreepLevelsDecorateEveryBuiltTileOnce) {
    // Level 30 decorates built tiles and level 24 below does not.
    w.gm->currentLvl = 30;
    Tile& t = w.tile(1, 2);
    TowerScript& first = Held(0);
    t.Build(first.game_object());
    EXPECT_TRUE(t.hasCreep);
    // The first tower is detached and destroyed so that the same tile can be built on again. The
    // decoration stays with the tile, and hasCreep is already set for the second build.
    first.DetachFromTile();
    w.world.destroy_immediate(first.game_object());
    t.Build(Held(0).game_object());
    int decorations = 0;
    for (const auto& c : t.game_object().children()) {
        // A copy remembers the template it was made from, so comparing origins counts the
        // decorations and skips the towers and resources among the children.
        if (c->origin() == w.content->templates.tileCreep.get()) ++decorations;
    }
    EXPECT_EQ(decorations, 1);
    w.gm->currentLvl = 24;
    Tile& other = w.tile(0, 3);
    other.Build(Held(0).game_object());
    EXPECT_FALSE(other.hasCreep);
}

TEST_F(BuildTargeting, WithoutAControllerNothingIsBuilt) {
    TowerScript& arc = Held(0);
    // With the manager gone, Build has to give up before it attaches the tower. It returns 0 and
    // leaves a line in the log.
    w.world.destroy_immediate(w.gm->game_object());
    EXPECT_EQ(w.tile(1, 2).Build(arc.game_object()), 0.0f);
    EXPECT_FALSE(arc.isAttachedToTile);
    EXPECT_TRUE(w.log.contains("GameManager nuked"));
}
