// The board as a level file writes it (--print-board): read back by the level file
// reader, with the level's own tables, it gives the cells the board shows.
#include "support/level_world.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "content/formats/level_file.hpp"

using namespace qx;
using qx::testing::fixture;
using qx::testing::LevelWorld;

namespace {

// Returns the file from its [settings] heading to the end. The search includes the line break
// before the heading, so the heading must start a line, and the + 1 drops that break again.
// Without a match, npos + 1 wraps to 0 and the whole text is returned.
std::string Tables(const std::string& file) {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    return text.substr(text.find("\n[settings]") + 1);
}

// Each cell's pieces by kind and name, in no particular order.
std::vector<std::string> Cells(const content::LevelData& level) {
    std::vector<std::string> out;
    // All 20 cells are listed, empty ones too, so a piece that moved to another cell shows up as
    // two differing entries.
    for (int y = 3; y >= 0; --y) {
        for (int x = 0; x < 5; ++x) {
            const content::CellContent& c = level.cells[static_cast<size_t>(x)][static_cast<size_t>(y)];
            std::vector<std::string> pieces;
            for (const content::Piece& p : c.pieces) {
                // The segment number is part of the text, so a worm whose segments come back in
                // another order does not compare equal.
                pieces.push_back(std::to_string(static_cast<int>(p.type)) + p.name + std::to_string(p.segment));
            }
            std::sort(pieces.begin(), pieces.end());
            std::string cell = std::to_string(x) + " " + std::to_string(y) + (c.hole ? " hole" : "");
            for (const auto& p : pieces) cell += " " + p;
            out.push_back(cell);
        }
    }
    return out;
}

}  // namespace

TEST(LevelText, TheBoardPastedIntoALevelFileReadsBackAsTheSameCells) {
    for (const char* name : {"worms.toml", "every_piece.toml", "three.toml"}) {
        SCOPED_TRACE(name);
        LevelWorld w;
        w.load(fixture(name));
        const std::string text = LevelText(*w.board);
        qx::testing::LevelFolder folder;
        // The board text has to come first: in TOML a key written after a table heading belongs to
        // that table, and Tables starts with one.
        const std::string pasted = folder.write("pasted.toml", text + "\n" + Tables(fixture(name)));
        // Declared outside the assertion because the statement inside ASSERT_NO_THROW has its own
        // scope.
        content::LevelData back;
        ASSERT_NO_THROW(back = content::LevelFile::load(pasted)) << text;
        EXPECT_EQ(Cells(back), Cells(content::LevelFile::load(fixture(name)))) << text;
    }
}

TEST(LevelText, TowersBuiltInPlayAreNamedWithTablesOfTheirKind) {
    LevelWorld w;
    w.load(fixture("three.toml"));
    const content::LevelData before = content::LevelFile::load(fixture("three.toml"));
    ASSERT_FALSE(before.solution.empty());
    // The first step of the level's own solution supplies the cell to build on. The assertion
    // above guards the index.
    const content::Cell c = before.solution[0].cell;
    w.build(before.settings.towerPrefab[0], c.x, c.y);
    w.seconds(3);
    const std::string text = LevelText(*w.board);
    // Heading and kind must be adjacent lines, with the heading at the start of a line.
    EXPECT_NE(text.find("\n[tower.ta]\nkind = " + std::to_string(before.settings.towerPrefab[0]) + "\n"),
              std::string::npos)
        << text;
    qx::testing::LevelFolder folder;
    const content::LevelData back =
        content::LevelFile::load(folder.write("pasted.toml", text + "\n" + Tables(fixture("three.toml"))));
    const auto& pieces = back.cells[static_cast<size_t>(c.x)][static_cast<size_t>(c.y)].pieces;
    // The cell may hold other pieces beside the tower, so any match will do.
    EXPECT_TRUE(std::any_of(pieces.begin(), pieces.end(), [](const content::Piece& p) {
        return p.type == content::PieceType::tower && p.name == "ta";
    })) << text;
    EXPECT_EQ(back.towers.at("ta").kind, before.settings.towerPrefab[0]);
}

TEST(LevelText, SaysWhatTheNotationLeavesOut) {
    LevelWorld w;
    w.load(fixture("worms.toml"));
    const std::string text = LevelText(*w.board);
    // These lines begin with #, which TOML skips as a comment, so the round trip above cannot
    // check them and they are compared as text.
    EXPECT_NE(text.find("# worm a at 1 1, 0 1; tries left first\n"), std::string::npos) << text;
    EXPECT_NE(text.find("# worm b at 3 1, 4 1; tries right first\n"), std::string::npos) << text;
    EXPECT_NE(text.find("# rocks: none\n# creep: none\n"), std::string::npos) << text;
}
