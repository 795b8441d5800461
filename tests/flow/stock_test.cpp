// Handing out towers: the count of the sequence and the restart hint once only an undo
// can help.
#include "support/play_world.hpp"

using namespace qx;
using qx::testing::PlayWorld;
using qx::testing::play_fixture;

// firstLockedButton runs one ahead of the towers built: 3 after two builds, 4 after the third. The
// sequence has three towers, so at 4 none is left and the hint lights. The undo takes it back to 3
// and puts the hint out.
TEST(TowerStock, AfterTheLastTowerOfAnUnwonLevelTheRestartHintLightsAndAnUndoPutsItOut) {
    PlayWorld w;
    w.add_level("Three", play_fixture("three.toml"));
    w.open("Three");
    engine::GameObject& hint = *w.gm->restartFlareFx;
    w.build(0, 0);
    w.build(2, 0);
    EXPECT_FALSE(hint.active_self());
    EXPECT_EQ(w.gm->firstLockedButton, 3);
    w.build(4, 0);
    EXPECT_EQ(w.gm->firstLockedButton, 4);
    EXPECT_TRUE(hint.active_self());
    EXPECT_FALSE(w.gm->tintShown);
    w.tap_restart();
    EXPECT_FALSE(hint.active_self());
    EXPECT_EQ(w.gm->firstLockedButton, 3);
}

// The board has no resource, so there is no place to build and the hint is due from the start;
// only the half second holds it back. The calls come at 0.4 s and 0.6 s.
TEST(TowerStock, TheHintNeverLightsInTheFirstHalfSecond) {
    PlayWorld w;
    w.add_level("Bare", w.folder.write("bare.toml", R"(
board = """
.  .  home  .  .
.  .  .  .  .
.  .  .  .  .
.  .  .  .  .
"""
[settings]
level = 9
towerPrefab1 = "arc"
[house.home]
needs = ["energy"]
)"));
    w.open("Bare");
    EXPECT_FALSE(w.gm->anyPlaceableTiles());
    w.seconds(0.4f);
    w.gm->UnlockNextTower(false);
    EXPECT_FALSE(w.gm->restartFlareFx->active_self());
    w.seconds(0.2f);
    w.gm->UnlockNextTower(false);
    EXPECT_TRUE(w.gm->restartFlareFx->active_self());
}

// Eight hand-outs stop at 6, and the hint stays dark because a repeating sequence never runs out.
// Taking the power from (2, 2) removes the last place, which is the other reason for lighting it.
TEST(TowerStock, ARepeatingSequenceCountsToSixAndLightsTheHintOnlyWithoutPlaces) {
    PlayWorld w;
    w.add_quick("Loop", 9, "loopTowers = true");
    w.open("Loop");
    w.seconds(0.6f);
    for (int i = 0; i < 8; ++i) w.gm->UnlockNextTower(false);
    EXPECT_EQ(w.gm->firstLockedButton, 6);
    EXPECT_FALSE(w.gm->restartFlareFx->active_self());
    w.tile(2, 2).PowerChange(nullptr, 0, true);  // the only resource goes
    w.gm->UnlockNextTower(false);
    EXPECT_TRUE(w.gm->restartFlareFx->active_self());
}

TEST(TowerStock, AfterAWinTheEndOfTheTurnNeitherAdvancesTheBeltNorLightsTheHint) {
    PlayWorld w;
    w.add_quick("LVL5", 5);
    w.open("LVL5");
    w.drag_to(2, 2);
    w.until([&] { return w.gm->tintShown; });
    ASSERT_TRUE(w.world.routines().is_running(w.gm->nextTurnRoutine));
    // The win shows while the turn's routine is still running; clearing here leaves only what the
    // routine does after it.
    w.log.clear();
    w.until([&] { return !w.world.routines().is_running(w.gm->nextTurnRoutine); });
    EXPECT_TRUE(w.log.contains("Next turn 0"));
    EXPECT_FALSE(w.log.contains("NextTower False"));
    EXPECT_FALSE(w.gm->restartFlareFx->active_self());
    EXPECT_EQ(w.gm->firstLockedButton, 1);
}
