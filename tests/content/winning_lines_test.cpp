// The winning lines found ahead of time for the web page's hint: the book the build bakes
// names every level with houses, and the hint read off a level's baked lines is the hint
// the search finds, from every position on a winning line and from every move off one; the lowest next move
// wins where lines part; the text form reads back and refuses what it is not.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/formats/level_file.hpp"
#include "content/formats/toml_reading.hpp"
#include "content/scenes/level_builder.hpp"
#include "content/search/hint_search.hpp"
#include "content/search/line_search.hpp"
#include "content/search/winning_lines.hpp"

using namespace qx::content;

namespace {

const std::filesystem::path kLevels = std::filesystem::path(QUORLEX_CONTENT_DIR) / "levels";

// The sanitized build bakes no book of its own: the tests of the whole book are the
// normal build's.
#ifdef QUORLEX_NO_LINES_BOOK
#define SKIP_WITHOUT_BOOK() GTEST_SKIP() << "no winning lines are baked in this build"
#else
#define SKIP_WITHOUT_BOOK() (void)0
#endif

const LinesBook& Book() {
    static const LinesBook book = LoadLinesBook(std::filesystem::path(QUORLEX_BINARY_DIR) / "web" / kLinesBookFile);
    return book;
}

std::shared_ptr<const GameContent> Content() {
    static const std::shared_ptr<const GameContent> content = GameContent::load(QUORLEX_CONTENT_DIR);
    return content;
}

std::string Text(const std::optional<Cell>& c) { return c ? std::to_string(c->x) + " " + std::to_string(c->y) : "none"; }

TEST(WinningLines, TheBakedBookNamesEveryLevelWithHousesAndTheMarksItsBoardHeeds) {
    SKIP_WITHOUT_BOOK();
    ASSERT_FALSE(Book().empty()) << "no book in " << QUORLEX_BINARY_DIR << "/web";
    size_t levels = 0;
    for (const auto& f : level_files(kLevels)) {
        const LevelData data = LevelFile::load(f.string());
        if (data.houses.empty()) continue;
        ++levels;
        const auto it = Book().find(f.stem().string());
        ASSERT_NE(it, Book().end()) << f.stem().string();
        EXPECT_EQ(it->second.level, data.settings.level) << f.stem().string();
        EXPECT_EQ(it->second.heeded, MarksHeeded(data)) << f.stem().string();
        for (unsigned bits = 0; bits <= it->second.heeded; ++bits) {
            if ((bits & ~it->second.heeded) == 0) {
                EXPECT_TRUE(it->second.lines.count(bits)) << f.stem().string() << " marks " << bits;
            }
        }
        // Every level with houses can be won: its recorded solution is one of its lines.
        const auto& lines = it->second.lines.at(0);
        std::vector<Cell> solution;
        for (const auto& s : data.solution) solution.push_back(s.cell);
        EXPECT_NE(std::find(lines.begin(), lines.end(), solution), lines.end()) << f.stem().string();
    }
    EXPECT_EQ(Book().size(), levels);
}

struct Searched {
    const char* scene;
    unsigned marks;  // MarkBit bits the player has
};

class BakedAgainstSearched : public ::testing::TestWithParam<Searched> {};

// From the start, every beginning of every winning line, and every legal move off each of
// them (where no line wins, or another one does), the book and the search agree.
TEST_P(BakedAgainstSearched, TheBookGivesTheSearchedHintOnAndOffEveryWinningLine) {
    const Searched c = GetParam();
    const LevelLines level = BakeLines(kLevels / (std::string(c.scene) + ".toml"), Content());
    const ProgressMarks marks = MarksOfBits(c.marks, level.level);
    const std::vector<Line>* lines = LinesFor(level, marks);
    ASSERT_TRUE(lines);
    const LevelPlayer player(kLevels / (std::string(c.scene) + ".toml"), Content(), marks);
    std::vector<std::vector<Cell>> positions{{}};
    for (const Line& line : *lines) {
        for (size_t n = 1; n < line.size(); ++n) positions.emplace_back(line.begin(), line.begin() + static_cast<long>(n));
    }
    const size_t onLines = positions.size();
    for (size_t i = 0; i < onLines; ++i) {
        for (const Cell& m : player.play(positions[i]).legal) {
            std::vector<Cell> off = positions[i];
            off.push_back(m);
            if (!player.play(off).won) positions.push_back(off);
        }
    }
    int none = 0;
    for (const auto& from : positions) {
        const WinningMove searched = FindWinningMove(player, from, {});
        ASSERT_FALSE(searched.cut) << c.scene << " after " << LineText(from);
        const std::optional<Cell> baked = NextWinningMove(*lines, from);
        EXPECT_EQ(Text(baked), Text(searched.move)) << c.scene << " after " << LineText(from);
        none += !baked;
    }
    EXPECT_GT(none, 0) << c.scene << ": some move off a line loses";
}

INSTANTIATE_TEST_SUITE_P(
    Levels, BakedAgainstSearched,
    ::testing::Values(Searched{"LVL1", 0},             // two lines that part at the first move
                      Searched{"LVL3", 0}, Searched{"LVL3", kStrawberryGot},
                      Searched{"LVL33", 0},            // four lines
                      Searched{"LVL29", 0}, Searched{"LVL54", 0},
                      Searched{"LVL30", kWarpSwitchesShown | kWarpGot}),  // the warp switch stands
    [](const ::testing::TestParamInfo<Searched>& info) {
        return std::string(info.param.scene) + "_marks" + std::to_string(info.param.marks);
    });

TEST(WinningLines, WhereLinesPartTheLowestNextMoveInTheBoardsOrderIsTheHint) {
    const std::vector<Line> lines = {
        {{3, 0}, {1, 2}, {0, 0}},
        {{1, 3}, {4, 0}},
        {{1, 2}, {2, 2}},
        {{3, 0}, {1, 1}},
    };
    struct Case {
        std::vector<Cell> from;
        std::optional<Cell> hint;
    };
    const std::vector<Case> cases = {
        {{}, Cell{1, 2}},                      // column 1 before column 3, row 2 before row 3
        {{{3, 0}}, Cell{1, 1}},                // after a move that two lines share
        {{{3, 0}, {1, 2}}, Cell{0, 0}},
        {{{1, 3}}, Cell{4, 0}},
        {{{2, 2}}, std::nullopt},              // begins no line
        {{{1, 2}, {2, 2}}, std::nullopt},      // a whole line: nothing is left to play
        {{{3, 0}, {1, 2}, {0, 0}, {1, 1}}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Text(NextWinningMove(lines, c.from)), Text(c.hint)) << LineText(c.from);
}

TEST(WinningLines, TheTextFormReadsBackAsWritten) {
    LinesBook book;
    book["LVL3"] = {3, kStrawberryGot, {{0, {{{1, 1}, {3, 1}}}}, {kStrawberryGot, {{{3, 1}}, {{1, 1}, {2, 0}}}}}};
    book["LVL9"] = {9, 0, {{0, {}}}};
    EXPECT_EQ(ReadLinesBook(WriteLinesBook(book), "book"), book);
}

TEST(WinningLines, AFaultyBookIsRefusedWithTheLineAtFault) {
    struct Case {
        const char* text;
        const char* fault;
    };
    const Case cases[] = {
        {"marks 0 1\n1 1\n", "book:1: marks before any level"},
        {"level LVL1 1\n", "book:1: expected \"level SCENE NUMBER BITS\""},
        {"level LVL1 1 0\n2 2\n", "book:2: a line of moves where none was due"},
        {"level LVL1 1 0\nmarks 0 2\n2 2\n", "book: ends where 1 more lines were due"},
        {"level LVL1 1 0\nmarks 0 1\n2 2, 3\n", "book:3: expected \"X Y, X Y, ...\""},
        {"level LVL1 1 0\nmarks 0 1\n2 x\n", "book:3: expected \"X Y, X Y, ...\""},
        {"level LVL1 1 0\nmarks 0 2\n2 2\nlevel LVL2 2 0\n", "book:4: a level begins where 1 more lines were due"},
        {"level LVL1 1 0\nmarks 0\n", "book:2: expected \"marks BITS COUNT\""},
    };
    for (const Case& c : cases) {
        try {
            ReadLinesBook(c.text, "book");
            ADD_FAILURE() << "read: " << c.text;
        } catch (const ContentError& e) {
            EXPECT_STREQ(e.what(), c.fault) << c.text;
        }
    }
}

}  // namespace
