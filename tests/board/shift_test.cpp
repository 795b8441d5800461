// Row and column shifts, and the wind.
#include "support/level_world.hpp"

#include <algorithm>

#include "board/board_text.hpp"
#include "engine/tween/tween_manager.hpp"

using namespace qx;
using qx::testing::LevelWorld;
using qx::testing::fixture;

namespace {

// Compares x and y only, with a tolerance for float rounding in the animated positions; z is
// ignored.
void ExpectNear(engine::Vec3 a, engine::Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
}

engine::Vec3 Pos(Tile& t) { return t.game_object().transform().position(); }

// The row's tile objects, left to right.
std::vector<Tile*> Row(LevelWorld& w, int y) {
    std::vector<Tile*> out;
    for (int x = 0; x < 5; ++x) out.push_back(&w.tile(x, y));
    return out;
}

}  // namespace

TEST(RowShift, AHorizontalTowerShiftsItsRowRightWithWrapAroundAndItsUndoShiftsBack) {
    LevelWorld w;
    w.load(fixture("shift.toml"));
    // Tile pointers are kept because a shift moves the tile objects themselves. The saved order
    // shows afterwards where each one went.
    const auto before = Row(w, 2);
    engine::GameObject& tower = w.build(3, 0, 2);
    int frames = 0;
    // Steps one frame at a time to find the exact frame of the shift. The limit of 120 ends the
    // loop if the message never comes.
    while (!w.log.contains("Tile{[0,2], active=True} Shiftting 1, 0") && frames < 120) {
        w.frames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 54);  // 0.9 s
    // The cells change at once, the pictures take their time.
    for (int i = 0; i < 5; ++i) {
        // Each tile moves one column to the right, and the last goes from (4 + 1) % 5 to column 0.
        EXPECT_EQ(before[static_cast<size_t>(i)]->x, (i + 1) % 5);
        EXPECT_EQ(&w.tile((i + 1) % 5, 2), before[static_cast<size_t>(i)]);
    }
    Tile& wrapped = *before[4];
    // One cell width past the centre of column 4, at about 2.5 + 1.2 = 3.7; the tile slides out to
    // here before it reappears on the other side.
    const engine::Vec3 out = w.board->startTilePos[4][2] + engine::Vec3{1.2f, 0, 0};
    const engine::Vec3 in = w.board->startTilePos[0][2];
    // 17 frames of 1/60 s are about 0.28 s, the end of the way out. Two frames later the tile has
    // jumped to the left side.
    w.frames(17);
    EXPECT_NEAR(Pos(wrapped).x, out.x, 0.05f) << Pos(wrapped).x;  // one cell beyond the right edge
    w.frames(2);
    EXPECT_LT(Pos(wrapped).x, in.x) << Pos(wrapped).x;  // coming in from beyond the left edge
    // The slide is finished by now, so each picture must rest on the start position of its new
    // cell.
    w.seconds(0.3f);
    for (int x = 0; x < 5; ++x) ExpectNear(Pos(w.tile(x, 2)), w.board->startTilePos[x][2]);
    // The tower rides along on its tile.
    ExpectNear(tower.transform().position(), Pos(*before[0]) - engine::Vec3{0, 0.05f, 0});

    // The undo starts from the tower's present tile, which the shift carried to (1, 2), so the
    // message names that cell and not the one built on.
    tower.get_component<TowerScript>()->DetachFromTile();
    EXPECT_TRUE(w.log.contains("Tile{[1,2], active=True} Shiftting -1, 0"));
    w.seconds(0.7f);
    for (int x = 0; x < 5; ++x) {
        EXPECT_EQ(&w.tile(x, 2), before[static_cast<size_t>(x)]);
        ExpectNear(Pos(w.tile(x, 2)), w.board->startTilePos[x][2]);
    }
}

TEST(RowShift, OnWaterTheShiftRunsTheOtherWayAndSoDoesItsUndo) {
    LevelWorld w;
    w.load(fixture("shift.toml"));
    const auto before = Row(w, 2);
    // The same kind of tower as above, but built on (1, 2), whose water reverses the direction.
    engine::GameObject& tower = w.build(3, 1, 2);
    w.seconds(1.0f);
    EXPECT_TRUE(w.log.contains("Tile{[1,2], active=True} Shiftting -1, 0"));
    // Moving left, column 0 wraps to column 4, and the tower's tile goes from column 1 to 0.
    EXPECT_EQ(before[0]->x, 4);
    EXPECT_EQ(before[1]->x, 0);
    tower.get_component<TowerScript>()->DetachFromTile();
    // Again the tower's present cell is named, now (0, 2), and the sign is the opposite of the
    // first shift.
    EXPECT_TRUE(w.log.contains("Tile{[0,2], active=True} Shiftting 1, 0"));
    for (int x = 0; x < 5; ++x) EXPECT_EQ(&w.tile(x, 2), before[static_cast<size_t>(x)]);
}

TEST(RowShift, ADiagonalShiftWarnsAndShiftsTheRowOnly) {
    LevelWorld w;
    w.load(fixture("shift.toml"));
    Tile& t = w.tile(2, 1);
    // Of the two directions only the horizontal one is carried out: (2, 1) becomes (3, 1), not (3,
    // 2).
    w.board->ShiftTiles(t, 1, 1, false);
    const auto& lines = w.log.lines();
    const auto warning = std::find_if(lines.begin(), lines.end(), [](const engine::LogLine& l) { return l.message == "No diagonals!"; });
    ASSERT_NE(warning, lines.end());
    EXPECT_EQ(warning->level, engine::LogLevel::warning);
    EXPECT_EQ(t.x, 3);
    EXPECT_EQ(t.y, 1);
}

TEST(RowShift, AColumnShiftsUpAndItsTopTileWrapsToTheBottom) {
    LevelWorld w;
    w.load(fixture("shift.toml"));
    std::vector<Tile*> column;
    for (int y = 0; y < 4; ++y) column.push_back(&w.tile(2, y));
    // Any tile of the column can start the shift; the whole column moves, not just the tiles above
    // this one.
    w.board->ShiftTiles(*column[1], 0, 1, false);
    EXPECT_TRUE(w.log.contains("Tile{[2,1], active=True} Shiftting 0, 1"));
    // Rows count from the bottom, so row 3 goes to (3 + 1) % 4 = 0.
    for (int y = 0; y < 4; ++y) EXPECT_EQ(&w.tile(2, (y + 1) % 4), column[static_cast<size_t>(y)]);
    w.seconds(0.65f);
    for (int y = 0; y < 4; ++y) ExpectNear(Pos(w.tile(2, y)), w.board->startTilePos[2][y]);
}

TEST(Wind, APassBlowsEveryFreeResourceOneCellAndTheBackwardPassTakesItBack) {
    LevelWorld w;
    w.load(fixture("wind.toml"));
    // The map lists rows from the top, so the second group is y = 2, with E at (0, 2) and W at (1,
    // 2).
    const std::string start = w.power_map();
    EXPECT_EQ(start, "...../EW.../....E/E.W..");
    Tile& edge = w.tile(4, 1);
    Tile& beforeRocks = w.tile(0, 0);
    // In row 2 both resources move, which works only if W leaves (1, 2) before E is tried. E at
    // (4, 1) is stopped by the board's edge, and E at (0, 0) by the rocks next to it.
    w.board->ShiftResources(1, 0, false);
    EXPECT_TRUE(w.log.contains(" Shiftting resources 1, 0"));
    EXPECT_EQ(w.power_map(), "...../.EW../....E/E..W.");
    // A refusal is recorded as well, so that the backward pass knows this tile has no move to take
    // back.
    EXPECT_EQ(edge.resourceShiftsSuccessHist, std::vector<bool>{false});
    EXPECT_EQ(beforeRocks.resourceShiftsSuccessHist, std::vector<bool>{false});
    EXPECT_TRUE(w.world.tweens().is_tweening(&edge.game_object()));  // the refused ones shake
    // This is the tile that stood on (1, 2); its history travels with it.
    EXPECT_EQ(w.tile(2, 2).resourceShiftsSuccessHist, std::vector<bool>{true});
    w.seconds(0.65f);
    for (int x = 0; x < 5; ++x) ExpectNear(Pos(w.tile(x, 2)), w.board->startTilePos[x][2]);

    // The direction is reversed by the caller, and true marks the pass as an undo, which removes
    // the recorded entries instead of adding new ones.
    w.board->ShiftResources(-1, 0, true);
    EXPECT_TRUE(w.log.contains(" Shiftting resources -1, 0"));
    EXPECT_EQ(w.power_map(), start);
    for (Tile* t : {&w.tile(0, 2), &w.tile(1, 2), &edge, &beforeRocks}) {
        EXPECT_TRUE(t->resourceShiftsSuccessHist.empty());
    }
}

TEST(Wind, AResourceUnderATowerStaysWithoutShaking) {
    LevelWorld w;
    w.load(fixture("wind.toml"));
    Tile& t = w.tile(1, 2);
    // The tower is only parented to the tile, not built, so no turn runs and the one wind pass is
    // the explicit call below.
    w.spawn_tower(2).set_parent(&t.game_object());
    w.board->ShiftResources(1, 0, false);
    EXPECT_EQ(t.x, 1);
    EXPECT_EQ(t.resourceShiftsSuccessHist, std::vector<bool>{false});
    EXPECT_FALSE(w.world.tweens().is_tweening(&t.game_object()));
    // The resource behind it is refused by the tower's tile, and shakes.
    EXPECT_EQ(w.tile(0, 2).resourceShiftsSuccessHist, std::vector<bool>{false});
    EXPECT_TRUE(w.world.tweens().is_tweening(&w.tile(0, 2).game_object()));
}

TEST(Wind, TheWindBlowsAfterEveryTowerAndAfterTheShiftOfAShiftingOne) {
    {
        LevelWorld w;
        w.load(fixture("wind.toml"));
        w.build(2, 4, 1);
        // 0.88 s is just before the wind and 0.94 s just after it.
        w.seconds(0.88f);
        EXPECT_FALSE(w.log.contains(" Shiftting resources 1, 0"));
        w.seconds(0.06f);
        EXPECT_TRUE(w.log.contains(" Shiftting resources 1, 0"));
    }

    LevelWorld s;
    s.load(fixture("wind.toml"));
    // A shifting tower delays the wind until its row has moved: at 2.0 s there is none yet, and at
    // 2.06 s it has blown.
    s.build(3, 0, 2);
    s.seconds(2.0f);
    EXPECT_TRUE(s.log.contains("Tile{[0,2], active=True} Shiftting 1, 0"));
    EXPECT_FALSE(s.log.contains(" Shiftting resources 1, 0"));
    s.seconds(0.06f);
    const auto messages = s.log.messages();
    const auto shift = std::find(messages.begin(), messages.end(), "Tile{[0,2], active=True} Shiftting 1, 0");
    const auto wind = std::find(messages.begin(), messages.end(), " Shiftting resources 1, 0");
    ASSERT_NE(wind, messages.end());
    // Compares positions in the log, so the shift must have been logged before the wind.
    EXPECT_LT(shift, wind);
}

TEST(Wind, OnAWrappingBoardAResourceReentersUpwindAndItsUndoBringsItBack) {
    LevelWorld w;
    w.load(fixture("wind_loop.toml"));
    const std::string start = w.power_map();
    std::vector<Tile*> row1 = Row(w, 1), row2 = Row(w, 2);
    w.board->ShiftResources(1, 0, false);
    // Row 2: the resource blown over the edge re-enters and, visited again, moves on.
    EXPECT_EQ(row2[4]->x, 1);
    EXPECT_EQ(row2[4]->resourceShiftsSuccessHist, (std::vector<bool>{true, true}));
    // Row 1: the two resources advance together, the first across the edge.
    EXPECT_EQ(w.power_map(), "...../.E.../.E..W/.....");
    // One backward pass has to undo both steps of such a tile, not just one.
    w.board->ShiftResources(-1, 0, true);
    EXPECT_EQ(w.power_map(), start);
    // The map shows only kinds, so the tile objects are compared too; two swapped tiles with equal
    // contents would go unnoticed there.
    for (int x = 0; x < 5; ++x) {
        EXPECT_EQ(&w.tile(x, 1), row1[static_cast<size_t>(x)]);
        EXPECT_EQ(&w.tile(x, 2), row2[static_cast<size_t>(x)]);
    }
}

TEST(Wind, ATileThatLostItsResourceAfterTheWindStillGoesBackWithItsOwnPass) {
    LevelWorld w;
    w.load(fixture("wind.toml"));
    const std::string start = w.power_map();
    Tile& moved = w.tile(2, 0);
    w.board->ShiftResources(1, 0, false);
    ASSERT_EQ(moved.x, 3);
    moved.DisableFields();  // eaten before the next turn
    w.frames(8);
    // The tile has no resource left, so this pass does not move it, yet its move from the first
    // pass is still to be undone.
    w.board->ShiftResources(1, 0, false);  // the next turn's wind leaves it alone
    EXPECT_EQ(moved.x, 3);
    // Taking the tile back here would be one undo too early, since it moved in the first pass
    // only.
    w.board->ShiftResources(-1, 0, true);  // undo of the second turn: not its pass
    EXPECT_EQ(moved.x, 3);
    // The tile returns although it still holds no resource, so the undo must depend on the
    // recorded move and not on what the tile holds now.
    w.board->ShiftResources(-1, 0, true);  // undo of the first turn
    EXPECT_EQ(&w.tile(2, 0), &moved);
    moved.PowerChange(nullptr, -1, true);  // the undo history restores its water
    EXPECT_EQ(w.power_map(), start);
}

TEST(Wind, AnUndoOnALevelWithoutWindShiftsByNothing) {
    LevelWorld w;
    w.load(fixture("shift.toml"));
    const std::string start = w.power_map();
    // No forward pass came before, so there is no recorded move to take back. The call still logs
    // and must leave the board alone.
    w.board->ShiftResources(0, 0, true);
    EXPECT_TRUE(w.log.contains(" Shiftting resources 0, 0"));
    EXPECT_EQ(w.power_map(), start);
}

// A resource moved by the wind and then refused in the same pass: blown over a looping
// edge into a cell whose next cell is rocks, or blown diagonally twice to the top edge.
TEST(Wind, AResourceMovedAndThenRefusedInOnePassEndsOnItsCellAndGoesBackExactly) {
    // In the first case E goes from (4, 2) over the edge to (0, 2) and is refused by the rocks at
    // (1, 2). In the second it goes from (1, 1) to (2, 2) and (3, 3), where the top edge stops it.
    struct Case {
        const char* name;
        const char* board;
        const char* wind;
        bool loop;
        int x, y;  // where the resource ends
    };
    const Case cases[] = {
        {"over a looping edge into rocks", ".  .  .  .  .\n.  R  .  .  E\n.  .  .  .  .\n.  .  .  .  .", "[1, 0]", true,
         0, 2},
        {"twice diagonally up to the edge", ".  .  .  .  .\n.  .  .  .  .\n.  E  .  .  .\n.  .  .  .  .", "[1, 1]",
         false, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qx::testing::LevelFolder dir;
        const std::string file = dir.write(
            "wind.toml", std::string("board = \"\"\"\n") + c.board + "\n\"\"\"\n[settings]\nlevel = 11\nwindDirection = " +
                             c.wind + "\nedgeLoop = " + (c.loop ? "true" : "false") + "\ntowerPrefab1 = \"side\"\n");
        LevelWorld w;
        w.load(file);
        const std::string start = BoardState(*w.board);
        // The direction is read from the text itself: in "[1, 0]" the digits are characters 1 and
        // 4. This works only for single digits in exactly this spacing, and anything but 1 counts
        // as 0.
        w.board->ShiftResources(c.wind[1] == '1' ? 1 : 0, c.wind[4] == '1' ? 1 : 0, false);
        Tile& moved = w.tile(c.x, c.y);
        EXPECT_EQ(moved.powerLvl, 1);
        // The last entry is the refusal, after the true entries of the moves made earlier in the
        // same pass.
        EXPECT_EQ(moved.resourceShiftsSuccessHist.back(), false);  // refused last
        w.seconds(1.5f);
        // The move and the shake of the refusal act on the same tile, and together they must not
        // leave it off its cell's centre.
        for (int x = 0; x < 5; ++x) {
            for (int y = 0; y < 4; ++y) ExpectNear(Pos(w.tile(x, y)), w.board->startTilePos[x][y]);
        }
        w.board->ShiftResources(c.wind[1] == '1' ? -1 : 0, c.wind[4] == '1' ? -1 : 0, true);
        w.seconds(1);
        // Compares the whole board text with the one taken before the wind, so the undo has to be
        // exact.
        EXPECT_EQ(BoardState(*w.board), start);
    }
}
