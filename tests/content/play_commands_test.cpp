// The headless play commands of scripts, and a level's solution as the script.
#include "support/play_world.hpp"

#include "engine/script/script_runner.hpp"
#include "platform/headless/headless_runner.hpp"

using namespace qx;
using qx::testing::PlayWorld;
using qx::testing::play_fixture;

namespace {

struct Scripted {
    engine::ScriptRunner script;
    std::string error;

    Scripted() { register_script_commands(script); }
    bool load(const std::string& text) { return script.load_text(text, "s.txt", error); }
    // Runs the script to its end as the executable does; the run's end.
    engine::RunEnd run(PlayWorld& w) {
        engine::HeadlessLimits limits;
        limits.linger = [&w] { return game_busy(w.world); };
        return engine::run_headless(w.world, &script, limits);
    }
};

}  // namespace

TEST(PlayCommands, BadLinesAreRefusedWhenTheScriptIsRead) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"wait 0\nbuild 5 0\n", "s.txt:2: cell 5 0 is outside the board (X 0 to 4, Y 0 to 3): build 5 0"},
        {"build 0 -1\n", "s.txt:1: cell 0 -1 is outside the board (X 0 to 4, Y 0 to 3): build 0 -1"},
        {"build 1\n", "s.txt:1: build needs a cell: X and Y: build 1"},
        {"build a b\n", "s.txt:1: build needs a cell: X and Y: build a b"},
        {"undo now\n", "s.txt:1: undo takes no arguments: undo now"},
        {"undo-all 2\n", "s.txt:1: undo-all takes no arguments: undo-all 2"},
        {"wait-turn 1\n", "s.txt:1: wait-turn takes no arguments: wait-turn 1"},
        // Numbers too big for a cell are refused as they stand, not as they wrap.
        {"build 4294967299 1\n", "s.txt:1: cell 4294967299 1 is outside the board (X 0 to 4, Y 0 to 3): build 4294967299 1"},
        {"build 99999999999 1\n", "s.txt:1: cell 99999999999 1 is outside the board (X 0 to 4, Y 0 to 3): build 99999999999 1"},
        {"build 99999999999999999999 1\n", "s.txt:1: build needs a cell: X and Y: build 99999999999999999999 1"},
    };
    for (const Case& c : cases) {
        Scripted s;
        EXPECT_FALSE(s.load(c.text));
        EXPECT_EQ(s.error, c.error);
    }
}

TEST(PlayCommands, BuildPlaysTheTowerThroughTheButtonAsAPointerWould) {
    PlayWorld w;
    w.add_level("Three", play_fixture("three.toml"));
    w.open("Three");
    Scripted s;
    ASSERT_TRUE(s.load("build 0 0\nbuild 2 0 # the second\n"));
    EXPECT_EQ(s.run(w), engine::RunEnd::script_done);
    EXPECT_EQ(w.gm->turnId, 2);
    EXPECT_EQ(w.log.count("picked  tower TowerUp"), 2u);
    EXPECT_FALSE(w.gm->TurnInProgress());  // the run went on until the last turn ended
    EXPECT_FALSE(w.world.input().button(0));
}

TEST(PlayCommands, UndoTapsAndUndoAllHoldsTheRestartButton) {
    PlayWorld w;
    w.add_level("Three", play_fixture("three.toml"));
    w.open("Three");
    Scripted s;
    ASSERT_TRUE(s.load("build 0 0\nbuild 2 0\nwait-turn\nundo\nwait-turn\nbuild 2 0\nbuild 4 0\nwait-turn\nundo-all\n"));
    EXPECT_EQ(s.run(w), engine::RunEnd::script_done);
    EXPECT_EQ(w.log.count("Undo turn 1"), 2u);  // the tap, then the hold's first undo
    EXPECT_TRUE(w.log.contains("Undo turn 2"));
    EXPECT_TRUE(w.log.contains("Undo turn 0"));
    EXPECT_EQ(w.gm->turnId, 0);
    EXPECT_TRUE(w.gm->buildTowers.empty());
}

TEST(PlayCommands, AnUndoBeforeTheLevelHasBoundItsButtonIsARefusedTapNotAFailure) {
    PlayWorld w;
    w.add_level("Three", play_fixture("three.toml"));
    ASSERT_TRUE(w.world.scenes().load_now(w.world, "Three"));  // its first frame has not run
    Scripted s;
    ASSERT_TRUE(s.load("undo\nundo-all\nbuild 0 0\n"));
    EXPECT_EQ(s.run(w), engine::RunEnd::script_done) << s.script.error();
    EXPECT_EQ(w.gm->turnId, 1) << "the script went on to its build";
}

TEST(PlayCommands, WaitTurnReturnsOnceNoTurnOrLockRuns) {
    PlayWorld w;
    w.add_level("Three", play_fixture("three.toml"));
    w.open("Three");
    w.drag_to(0, 0);
    w.frames(13);
    ASSERT_TRUE(w.gm->TurnInProgress());
    Scripted s;
    ASSERT_TRUE(s.load("wait-turn\nquit\n"));
    EXPECT_EQ(s.run(w), engine::RunEnd::quit);
    EXPECT_FALSE(w.gm->TurnInProgress());
    EXPECT_EQ(w.gm->turnId, 1);
}

// A tower with a preset tile flies there by itself for 1.5 s and lands 0.2 s later; the
// build command waits for that landing rather than calling the build failed.
TEST(PlayCommands, BuildWaitsForATowerFlyingToItsPresetTile) {
    PlayWorld w;
    w.add_level("Auto", play_fixture("automove.toml"));
    w.open("Auto");
    Scripted s;
    ASSERT_TRUE(s.load("build 2 1\n"));
    EXPECT_EQ(s.run(w), engine::RunEnd::script_done) << s.script.error();
    EXPECT_TRUE(w.log.contains("Found target tile for tower 0, x=2, y=1"));
    EXPECT_TRUE(w.log.contains("Next turn 0"));  // the tower landed and its turn was played
}

// The jump to a warp zone comes 2.5 s after the build on the portal; a script ending
// with that build plays on until the jump.
TEST(PlayCommands, AScriptEndingOnAPortalPlaysOnUntilTheJump) {
    PlayWorld w;
    w.add_level("Portal", play_fixture("portal.toml"));
    w.open("Portal");
    Scripted s;
    ASSERT_TRUE(s.load("build 1 0\nbuild 1 1\n"));
    EXPECT_EQ(s.run(w), engine::RunEnd::script_done) << s.script.error();
    EXPECT_TRUE(w.log.contains("Warping to LVLwarp3"));
}

TEST(PlayCommands, ABuildThatCannotActFailsNamingItsLine) {
    struct Case {
        const char* text;
        const char* error;
        float atLeast;  // game seconds the command waited
    };
    const Case cases[] = {
        {"build 0 0\nbuild 2 0\nbuild 4 0\nbuild 1 1\n", "s.txt:4: no tower was offered within 15 s: build 1 1", 15},
        {"build 1 1\n", "s.txt:1: the tower could not be built on cell 1 1: build 1 1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PlayWorld w;
        w.add_level("Three", play_fixture("three.toml"));
        w.open("Three");
        Scripted s;
        ASSERT_TRUE(s.load(c.text));
        const float start = w.world.time().time();
        EXPECT_EQ(s.run(w), engine::RunEnd::script_failed);
        EXPECT_EQ(s.script.error(), c.error);
        EXPECT_GE(w.world.time().time() - start, c.atLeast);
    }
}

TEST(PlayCommands, TheSolutionOfALevelBecomesTheScriptWithItsOwnLines) {
    PlayWorld w;
    w.add_level("Three", play_fixture("three.toml"));
    w.open("Three");
    Scripted s;
    std::string error;
    ASSERT_TRUE(load_solution_script(w.setup, "Three", s.script, error)) << error;
    EXPECT_EQ(s.run(w), engine::RunEnd::script_done);
    EXPECT_EQ(w.gm->turnId, 3);
    // Errors: a scene that is no level, a level without a solution.
    EXPECT_FALSE(load_solution_script(w.setup, "NoSuchScene", s.script, error));
    EXPECT_EQ(error, "scene 'NoSuchScene' is not a level, so it has no solution to play");
    w.add_level("Bare", w.folder.write("bare.toml", "board = \"\"\"\n.  .  .  .  .\n.  .  .  .  .\n.  .  .  .  .\n.  .  .  .  .\n\"\"\"\n[settings]\nlevel = 1\n"));
    EXPECT_FALSE(load_solution_script(w.setup, "Bare", s.script, error));
    EXPECT_NE(error.find("bare.toml: the level has no recorded solution"), std::string::npos);
}

TEST(PlayCommands, AFailingStepOfASolutionNamesTheLineOfTheLevelFile) {
    PlayWorld w;
    const std::string file = w.folder.write("wrong.toml", R"(board = """
.  .  home  .  .
.  .  E  .  .
.  .  .  .  .
.  .  .  .  .
"""
solution = [
  "build 2 2",
  "build 0 0",
]
[settings]
level = 3
towerPrefab1 = "arc"
towerPrefab2 = "arc"
[house.home]
needs = ["energy", "energy"]
)");
    w.add_level("Wrong", file);
    w.open("Wrong");
    Scripted s;
    std::string error;
    ASSERT_TRUE(load_solution_script(w.setup, "Wrong", s.script, error)) << error;
    EXPECT_EQ(s.run(w), engine::RunEnd::script_failed);
    EXPECT_EQ(s.script.error(), file + ":9: the tower could not be built on cell 0 0: build 0 0");
}
