// Undo: the snapshots, one turn back by a tap or a right click, every turn back by a
// hold or a hard press, and the levels that refuse it.
#include "support/play_world.hpp"

#include "board/board_text.hpp"
#include "flow/full_restart.hpp"

using namespace qx;
using qx::testing::LevelFolder;
using qx::testing::PlayWorld;
using qx::testing::play_fixture;

namespace {

// Boards are compared through the text BoardState makes of them, so two states count as equal when
// their texts match.
std::string State(PlayWorld& w) { return BoardState(w.board()); }

// Four up towers on four fields; no tower reaches far enough to win.
const char* kFour = R"(
board = """
.     .     .     .     .
a     .     b     .     c
.     .     .     .     .
E     W     E     W     .
"""
[settings]
level = 11
towerPrefab1 = "up"
towerPrefab2 = "up"
towerPrefab3 = "up"
towerPrefab4 = "up"
[house.a]
needs = ["energy", "energy"]
[house.b]
needs = ["energy", "energy"]
[house.c]
needs = ["water"]
)";

// The tests that use this helper count their frames and seconds from its return, so stepping the
// world in here would shift their timings.
void Open(PlayWorld& w) {
    w.add_level("Three", play_fixture("three.toml"));
    w.open("Three");
}

}  // namespace

// Frames are 1/60 s long: after 11 of them (0.183 s) there is no snapshot yet, and the twelfth
// reaches 0.2 s and takes it.
TEST(Undo, TheStartingSnapshotIsTakenOnceTheLevelHasRunAFifthOfASecond) {
    PlayWorld w;
    Open(w);
    w.frames(11);
    EXPECT_FALSE(w.log.contains("SaveHistory 0"));
    w.frames(1);
    EXPECT_TRUE(w.log.contains("SaveHistory 0"));
    // The two histories grow together, one entry per snapshot; the entry in houseHistory holds one
    // record for each of the level's three houses.
    ASSERT_EQ(w.gm->backHistory.size(), 1u);
    EXPECT_EQ(w.gm->houseHistory.size(), 1u);
    EXPECT_EQ(w.gm->houseHistory[0].size(), 3u);
    // The count rules out a snapshot being taken again on a later frame, which contains alone
    // would not show.
    EXPECT_EQ(w.log.count("SaveHistory 0"), 1u);
}

TEST(Undo, TheRestartButtonOpensOnlyOnceTheFirstTurnsLockHasRunOut) {
    PlayWorld w;
    Open(w);
    EXPECT_FALSE(w.restart().interactable);
    w.seconds(4);
    // Four seconds without a turn leave the button shut: waiting does not open it, a finished turn
    // does.
    EXPECT_FALSE(w.restart().interactable);
    w.drag_to(0, 0);
    // Twenty frames after the drop the turn is still in progress, so the button has to stay shut
    // until TurnInProgress turns false.
    w.frames(20);
    EXPECT_FALSE(w.restart().interactable);
    w.until([&] { return !w.gm->TurnInProgress(); });
    EXPECT_TRUE(w.restart().interactable);
    EXPECT_EQ(w.gm->firstLockedButton, 2);
}

// after[k] is the board once turn k + 1 is done. Undoing from k = 2 must lead from after[2] to
// after[1], then to after[0], and at k = 0 to the start taken before the first turn.
TEST(Undo, ThreeTurnsAndThreeUndosBringBackTheStartExactly) {
    PlayWorld w;
    Open(w);
    // Half a second takes the level past the starting snapshot at 0.2 s, so the text kept here and
    // the first history entry describe the same board.
    w.seconds(0.5f);
    const std::string start = State(w);
    std::vector<std::string> after;
    for (int x : {0, 2, 4}) {
        w.build(x, 0);
        after.push_back(State(w));
    }
    // Three turns leave four snapshots: the start and one after each turn.
    ASSERT_EQ(w.gm->backHistory.size(), 4u);
    EXPECT_NE(after[0], start);
    EXPECT_TRUE(w.house("cot")->powered);
    for (int k = 2; k >= 0; --k) {
        EXPECT_EQ(State(w), after[static_cast<size_t>(k)]);
        w.tap_restart();
        // The logged number is the turn being undone: 3, then 2, then 1. As it differs on each
        // pass, the log need not be cleared in between.
        EXPECT_TRUE(w.log.contains("UndoHistory " + std::to_string(k + 1)));
        // The undone tower needs 0.3 s to come back, so the board is compared only after 0.4 s.
        w.seconds(0.4f);
        EXPECT_EQ(State(w), k > 0 ? after[static_cast<size_t>(k - 1)] : start) << "after undoing turn " << k;
    }
    // The starting snapshot stays when the turns are gone; without it the level could not be
    // played and undone again from here.
    EXPECT_EQ(w.gm->backHistory.size(), 1u);
    EXPECT_EQ(w.gm->houseHistory.size(), 1u);
    EXPECT_EQ(w.gm->turnId, 0);
    EXPECT_TRUE(w.gm->buildTowers.empty());
    EXPECT_FALSE(w.restart().interactable);
    EXPECT_TRUE(w.gm->restartUsed);
    EXPECT_TRUE(w.log.contains(" Shiftting resources 0, 0"));  // no wind: a shift by nothing
    // The level plays on from its start.
    w.build(0, 0);
    EXPECT_EQ(State(w), after[0]);
}

// With a tower in hand but none built there is no turn to take back. The undo must end the drag
// and unlock the box, yet leave the history, the turn count and restartUsed as they were.
TEST(Undo, WithoutABuiltTowerAnUndoOnlyGivesTheTowersBack) {
    PlayWorld w;
    Open(w);
    w.until([&] { return w.offered(); });
    w.press(w.button_position());
    ASSERT_NE(w.spawner().draggedTowerInstance, nullptr);
    w.seconds(0.3f);
    // Cleared so that the lines looked for below can only come from the undo itself.
    w.log.clear();
    // Called directly, because the restart button is still shut before the first turn.
    w.gm->restartSingle();
    EXPECT_EQ(w.spawner().draggedTowerInstance, nullptr);
    EXPECT_TRUE(w.log.contains("Unlock box TowerBox(Clone)"));
    EXPECT_FALSE(w.log.contains("UndoHistory 0"));
    EXPECT_EQ(w.gm->backHistory.size(), 1u);
    EXPECT_FALSE(w.gm->restartUsed);
    EXPECT_EQ(w.gm->turnId, 0);
}

// A first finished turn makes an undo possible at all; the second is caught while its lock timer
// runs. Both ways in are tried, the direct call and the pointer, and both turns must still count
// at the end.
TEST(Undo, ATapWhileTheTurnIsStillPlayingDoesNothing) {
    PlayWorld w;
    Open(w);
    w.build(0, 0);
    w.drag_to(2, 0);
    w.frames(14);  // landed, the turn's delay runs
    ASSERT_GT(w.gm->restartButtonLockTimer, 0);
    w.gm->Restart();
    w.tap_restart();
    EXPECT_FALSE(w.log.contains("Undo turn 1"));
    w.until([&] { return !w.gm->TurnInProgress(); });
    EXPECT_EQ(w.gm->turnId, 2);
}

// The button is held for 15 frames only, but four turns go at frames 12, 18, 24 and 30. The last
// three fall after the release: once begun, undoing everything runs on by itself.
TEST(Undo, HoldingTheRestartButtonUndoesEveryTurnOneEveryTenthOfASecond) {
    LevelFolder dir;
    PlayWorld w;
    w.add_level("Four", dir.write("four.toml", kFour));
    w.open("Four");
    w.seconds(0.5f);
    const std::string start = State(w);
    for (int x : {0, 1, 2, 3}) w.build(x, 0);
    ASSERT_EQ(w.gm->turnId, 4);
    ASSERT_TRUE(w.restart().interactable);
    // The button is pressed through the raw input and not let go, so that the loops below step the
    // hold one frame at a time.
    w.aim(w.restart().game_object().transform().position());
    w.world.input().set_button(0, true);
    std::vector<int> undoFrames;
    for (int f = 0; f < 15; ++f) {  // held 0.25 s
        const int before = w.gm->turnId;
        w.frames(1);
        // A drop in turnId marks the frame of an undo.
        if (w.gm->turnId < before) undoFrames.push_back(f);
    }
    w.world.input().set_button(0, false);
    // The count goes on from 15 so that the frames after the release share one scale with those
    // before it.
    for (int f = 15; f < 40; ++f) {
        const int before = w.gm->turnId;
        w.frames(1);
        if (w.gm->turnId < before) undoFrames.push_back(f);
    }
    ASSERT_EQ(undoFrames.size(), 4u);
    // Frame 12 is the thirteenth one held: 13 / 60 = 0.217 s, the first clearly beyond 0.2 s. The
    // gap of 6 frames checked next is 0.1 s.
    EXPECT_EQ(undoFrames[0], 12);  // held past 0.2 s
    for (size_t i = 1; i < undoFrames.size(); ++i) EXPECT_EQ(undoFrames[i] - undoFrames[i - 1], 6);
    EXPECT_EQ(w.gm->turnId, 0);
    EXPECT_FALSE(w.restart().interactable);
    w.seconds(0.5f);
    EXPECT_EQ(State(w), start);
}

// Ten frames with the button down take back one turn, from 2 to 1. Only after a release and a new
// press does the second go.
TEST(Undo, ARightClickActsAsTheRestartButtonOncePerPress) {
    LevelFolder dir;
    PlayWorld w;
    w.add_level("Four", dir.write("four.toml", kFour));
    w.open("Four");
    w.build(0, 0);
    w.build(2, 0);
    w.world.input().set_button(1, true);
    w.frames(10);
    EXPECT_EQ(w.gm->turnId, 1);
    w.world.input().set_button(1, false);
    w.frames(1);
    w.world.input().set_button(1, true);
    w.frames(1);
    EXPECT_EQ(w.gm->turnId, 0);
    w.world.input().set_button(1, false);
    w.frames(1);
    // With the restart button shut the right click does nothing.
    w.world.input().set_button(1, true);
    w.frames(1);
    // The number in this line is the turn count after the undo, so the second press logged 0 and a
    // third undo would have logged -1.
    EXPECT_TRUE(w.log.contains("Undo turn 0"));
    EXPECT_FALSE(w.log.contains("Undo turn -1"));
}

TEST(Undo, AHardPressUndoesEveryTurnAndSaysWhenThereIsNothing) {
    PlayWorld w(engine::Platform::ios);
    Open(w);
    engine::Vec3 at = w.restart().game_object().transform().position();
    // Each call gives the world one frame with one finger on the button. aim has to come first,
    // because the touch takes its position from the pointer.
    auto touch = [&](engine::TouchPhase phase, float pressure) {
        w.aim(at);
        w.world.input().set_touches({engine::Touch{0, w.world.input().pointer_position(), phase, pressure}});
        w.frames(1);
    };
    touch(engine::TouchPhase::began, 1);
    touch(engine::TouchPhase::stationary, 3.5f);
    EXPECT_TRUE(w.log.contains("Nothing to return"));
    touch(engine::TouchPhase::ended, 1);
    // The list is emptied for a frame after the finger lifts; touching must be false by then, so
    // that the second half starts with a new press.
    w.world.input().set_touches({});
    w.frames(1);
    EXPECT_FALSE(w.restart().get_component<FullRestart>()->touching);

    // A built tower: the press undoes it.
    w.until([&] { return w.offered(); });
    // Like touch, but at a chosen point and with a pressure fixed at 1, so the drag cannot count
    // as a hard press.
    const auto finger = [&](engine::Vec3 p, engine::TouchPhase phase) {
        w.aim(p);
        w.world.input().set_touches({engine::Touch{0, w.world.input().pointer_position(), phase, 1}});
        w.frames(1);
    };
    finger(w.button_position(), engine::TouchPhase::began);
    // The finger stops a quarter of a unit below the point given for the cell, and the tower is
    // still built, as the turn count of 1 shows.
    finger(w.cell(0, 0) - engine::Vec3{0, 0.25f, 0}, engine::TouchPhase::moved);
    finger(w.cell(0, 0) - engine::Vec3{0, 0.25f, 0}, engine::TouchPhase::ended);
    w.world.input().set_touches({});
    w.seconds(0.5f);
    w.until([&] { return !w.gm->TurnInProgress(); });
    ASSERT_EQ(w.gm->turnId, 1);
    touch(engine::TouchPhase::began, 1);
    touch(engine::TouchPhase::stationary, 2.9f);
    EXPECT_EQ(w.gm->turnId, 1);
    touch(engine::TouchPhase::stationary, 3);
    EXPECT_TRUE(w.log.contains("Returned all towers"));
    EXPECT_EQ(w.gm->turnId, 0);
}

// A tap, a hold and a direct RestartAll are each refused. The button is checked to be open first,
// so the refusal comes from the level and not from a shut button.
TEST(Undo, ACreepLevelRefusesEveryKindOfUndo) {
    LevelFolder dir;
    PlayWorld w;
    std::string text = kFour;
    // The ten characters replaced are "level = 11" itself, put back with the creep setting on the
    // line after it, inside the same [settings] section.
    text.replace(text.find("level = 11"), 10, "level = 11\ncreepInterface = true");
    w.add_level("Creep", dir.write("creep.toml", text));
    w.open("Creep");
    w.build(0, 0);
    ASSERT_EQ(w.gm->turnId, 1);
    ASSERT_TRUE(w.restart().interactable);
    w.tap_restart();
    EXPECT_EQ(w.gm->turnId, 1);
    w.press(w.restart().game_object().transform().position());
    // Longer than the 0.2 s that starts undoing every turn on other levels.
    w.seconds(0.3f);
    w.release();
    EXPECT_EQ(w.gm->turnId, 1);
    EXPECT_FALSE(w.gm->RestartAll());
    EXPECT_FALSE(w.gm->restartUsed);
}

// For two turns the last undo comes at 0.1 s and the towers are back at 0.4 s, but the locks last
// 2 x 0.22 = 0.44 s. For one turn it would be 0.3 s against 0.22 s, which is why the cases start
// at two.
TEST(Undo, EveryUndoKeepsTheBuildButtonShutAFurther0_22Seconds) {
    // Undone 0.1 s apart, the towers are back 0.3 s after the last undo; from two undos on,
    // the locks the undos add outlast that.
    for (const int turns : {2, 3, 4}) {
        SCOPED_TRACE(turns);
        LevelFolder dir;
        PlayWorld w;
        w.add_level("Four", dir.write("four.toml", kFour));
        w.open("Four");
        for (int x = 0; x < turns; ++x) w.build(x, 0);
        ASSERT_TRUE(w.gm->RestartAll());
        // Time is counted from the first undo, not from the call, so this wait must end on the
        // frame where turnId first drops.
        w.until([&] { return w.gm->turnId < turns; });
        const int frames = w.until([&] { return w.offered(); });
        EXPECT_EQ(w.gm->turnId, 0);
        // The tolerance is one and a half frames, as the offer can only be seen on whole frames.
        EXPECT_NEAR(static_cast<float>(frames) / 60.0f, 0.22f * static_cast<float>(turns), 1.5f / 60.0f);
    }
}
