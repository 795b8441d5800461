// The pyramid level's part of the level file: the pyramid, its four hidden characters
// and its switch, and what the builder makes of them.
#include "support/level_world.hpp"

#include "content/formats/level_file.hpp"
#include "content/formats/toml_reading.hpp"
#include "scenes/final_level_script.hpp"
#include "scenes/stoney.hpp"
#include "scenes/stoney_switch_script.hpp"

using namespace qx;
using namespace qx::content;

namespace {

// With four rows the text has fixed line numbers, which the expected errors rely on: rows on 2 to
// 5, [settings] on 7, [pyramid] on 10 and its key on 11. Adding a line here shifts them all.
std::string PyramidLevel(const std::string& rows, const std::string& pyramid = "[pyramid]\nat = [2, 2]\n") {
    return "board = \"\"\"\n" + rows + "\"\"\"\n[settings]\nlevel = 79\ntowerPrefab1 = \"up\"\n" + pyramid;
}

// The board that parses. Its '_' cells, X 1 to 3 and Y 2 to 3, are the 3 by 2 block the pyramid
// covers; Y counts up from the bottom row.
const char* kRows = "?  _  _  _  ?\n.  _  _  _  .\n?  .  P  .  ?\n.  W  E  .  .\n";

// Success comes back as a word too, so one table can hold good and bad levels. Only ContentError
// is caught; any other exception fails the test.
std::string ErrorOf(const std::string& text) {
    try {
        LevelFile::parse(text, "final.toml");
    } catch (const ContentError& e) {
        return e.what();
    }
    return "accepted";
}

}  // namespace

TEST(PyramidLevelFile, FaultsOfThePyramidAreRefusedWithTheirLine) {
    struct Case {
        std::string text;
        std::string error;
    };
    // The position names the middle cell of the pyramid's lower row. At (0, 2) it would span X -1
    // to 1, and at (2, 3) it would reach Y 4, above the top row 3.
    const Case cases[] = {
        {PyramidLevel(kRows), "accepted"},
        {PyramidLevel(".  .  .  .  .\n.  .  .  .  .\n.  .  P  .  .\n.  .  E  .  .\n", ""),
         "final.toml:4: a pyramid switch 'P' needs a [pyramid]"},
        {PyramidLevel("?  _  _  _  ?\n.  _  _  _  .\n.  .  P  .  ?\n.  W  E  .  .\n"),
         "final.toml:10: the pyramid level needs four hidden characters '?', one per level that hides one; it has 3"},
        {PyramidLevel("?  _  _  _  ?\n.  _  _  _  .\n?  .  .  .  ?\n.  W  E  .  .\n"),
         "final.toml:10: the pyramid level has no pyramid switch 'P'"},
        {PyramidLevel(kRows, "[pyramid]\nat = [0, 2]\n"),
         "final.toml:11: the pyramid at (0, 2) does not fit: it is 3 cells wide and 2 high"},
        {PyramidLevel(kRows, "[pyramid]\nat = [2, 3]\n"),
         "final.toml:11: the pyramid at (2, 3) does not fit: it is 3 cells wide and 2 high"},
        {PyramidLevel(kRows, "[pyramid]\nwhere = [2, 2]\n"), "final.toml:11: unknown key 'where' in [pyramid]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ErrorOf(c.text), c.error);
    }
}

TEST(PyramidLevelFile, TheFiguresStandForTheHiddenCharactersInReadingOrder) {
    qx::testing::LevelWorld w;
    w.load(qx::testing::content_level("FINAL.toml"), 1);
    auto* pyramid = w.world.find_object_of_type<FinalLevelScript>();
    ASSERT_NE(pyramid, nullptr);
    // Reading order is the top row first, left to right, and the top row has the highest Y, so the
    // list starts at Y 3.
    const std::pair<int, int> cells[] = {{0, 3}, {4, 3}, {0, 1}, {4, 1}};
    for (size_t i = 0; i < 4; ++i) {
        ASSERT_TRUE(pyramid->ss[i]) << i;
        EXPECT_EQ(pyramid->ss[i]->game_object().parent(), &w.tile(cells[i].first, cells[i].second).game_object()) << i;
    }
    auto* sw = w.world.find_object_of_type<StoneySwitchScript>();
    ASSERT_NE(sw, nullptr);
    EXPECT_EQ(sw->finalscript.get(), pyramid);
    EXPECT_EQ(sw->game_object().parent(), &w.tile(2, 1).game_object());
    EXPECT_TRUE(pyramid->underworld);
    // The pyramid rises from the lower edge of its cell.
    EXPECT_NEAR(pyramid->game_object().transform().position().y, Tileset::CellCentre(2, 2).y - 0.6f, 1e-5f);
}
