// Reading level files, refusing faulty ones, and building their scenes.
#include "support/level_world.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "board/toggle_rocks.hpp"
#include "content/formats/level_file.hpp"
#include "content/formats/toml_reading.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/camera.hpp"
#include "pieces/enemy_crystal.hpp"
#include "pieces/mine_script.hpp"
#include "pieces/strawberry_script.hpp"
#include "scenes/stoney.hpp"
#include "scenes/warp_switch.hpp"

using namespace qx;
using namespace qx::content;
using qx::testing::LevelWorld;
using qx::testing::fixture;

namespace {

const char* kBase = R"(board = """
E  .  .  .  .
.  .  h  .  .
.  .  .  .  .
.  .  .  .  .
"""

[settings]
level = 1

[house.h]
needs = ["energy"]
)";

// Changes the first match and leaves later ones alone. When the text to replace is not found, the
// check fails and the text comes back unchanged, because replace with npos would throw and end the
// whole test.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Turns the outcome into a string the tables can compare: the refusal's message, or "accepted"
// when parse returns. Other exception types pass through and fail the calling test.
std::string ErrorOf(const std::string& text) {
    try {
        LevelFile::parse(text, "bad.toml");
    } catch (const ContentError& e) {
        return e.what();
    }
    return "accepted";
}

}  // namespace

// Without this, a fault in the base itself could be what the cases below run into, instead of the
// edit each of them makes.
TEST(LevelFiles, TheBaseOfTheFaultyCasesIsAcceptable) { EXPECT_EQ(ErrorOf(kBase), "accepted"); }

TEST(LevelFiles, AFaultyFileIsRefusedWithItsFileLineAndFault) {
    const std::string base = kBase;
    const std::string row2 = ".  .  h  .  .\n";
    const std::string row3 = ".  .  .  .  .\n.  .  .  .  .\n";
    struct Case {
        std::string text;
        std::string error;
    } cases[] = {
        {Replace(base, row2, ".  .  Q  .  .\n"), "bad.toml:3: unknown piece 'Q' in cell (2, 2)"},
        {Replace(base, row3, ".  .  .  .\n.  .  .  .  .\n"), "bad.toml:4: board row has 4 cells; each row needs 5"},
        {Replace(base, row3, ".  .  .  .  .\n"), "bad.toml:1: the board has 3 rows; it needs 4"},
        {Replace(base, row3, row3 + ".  .  .  .  .\n"), "bad.toml:6: the board has more than 4 rows"},
        {Replace(base, "needs = [\"energy\"]", "needs = []"),
         "bad.toml:11: house 'h' has no needs (give it needs, or ignorResourceType)"},
        {Replace(base, "needs = [\"energy\"]", "needs = [\"coal\"]"),
         "bad.toml:12: unknown need in [house.h] (\"energy\" or \"water\")"},
        {Replace(base, "needs = [\"energy\"]", "needs = [\"energy\"]\nsize = 4"),
         "bad.toml:13: size of [house.h] must be 1, 2, 3 or -1"},
        {Replace(base, "level = 1\n", "level = 1\nlvel = 3\n"), "bad.toml:10: unknown key 'lvel' in [settings]"},
        {Replace(base, "[settings]\nlevel = 1\n", ""), "bad.toml:1: the level has no [settings]"},
        {Replace(base, "level = 1\n", "levelName = \"x\"\n"), "bad.toml:8: [settings] has no level number"},
        {Replace(base, "E  .  .  .  .", "w  .  w1 .  .") + "\n[worm.w]\n",
         "bad.toml:2: worm segments not adjacent: 'w' in (0, 3) and 'w1' in (2, 3)"},
        {Replace(base, "E  .  .  .  .", "w  w2 .  .  .") + "\n[worm.w]\n",
         "bad.toml:2: worm 'w' has segment 2 but no segment 1"},
        {base + "\n[house.g]\nneeds = [\"water\"]\n", "bad.toml:14: house 'g' is not on the board"},
        {Replace(base, row3, ".  .  h  .  .\n.  .  .  .  .\n"), "bad.toml:4: 'h' stands on the board twice"},
        {Replace(base, row2, ".  .  h+w  .  .\n") + "\n[worm.w]\n",
         "bad.toml:3: cell (2, 2) holds more than one house, tower, mine, warp switch or worm part"},
        {Replace(base, row2, ".  .  h  _+E  .\n"), "bad.toml:3: '_' stands alone in cell (3, 2)"},
        {Replace(base, "\"\"\"\n\n", "\"\"\"\nsolution = [\"build 5 0\"]\n"),
         "bad.toml:7: cell 5 0 is outside the board (X 0 to 4, Y 0 to 3) in the solution"},
        {Replace(base, "\"\"\"\n\n", "\"\"\"\nsolution = [\"place 1 1\"]\n"),
         "bad.toml:7: a solution step reads \"build X Y\""},
        {Replace(base, "level = 1\n", "level = 1\nautoMoveTargets = [[0, 4]]\n"),
         "bad.toml:10: tile (0, 4) out of range in autoMoveTargets"},
        {Replace(base, "level = 1\n", "level = 1\ntowerPrefab1 = \"laser\"\n"),
         "bad.toml:10: unknown tower kind 'laser' in towerPrefab1"},
        {Replace(base, "level = 1\n", "level = 1\ntowerPrefab2 = 6\n"),
         "bad.toml:10: towerPrefab2 must be a tower kind, \"none\" or -1 to 5"},
        {Replace(base, "level = 1\n", "level = 1\nloopTowers = true\n"),
         "bad.toml:10: a level with loopTowers must list at least one tower"},
        {Replace(base, "level = 1\n", "level = 1\nwindDirection = 1\n"), "bad.toml:10: windDirection must be [x, y]"},
        {Replace(base, "[house.h]", "[house.H]"), "bad.toml:11: piece name 'H' must be lower-case letters"},
        {base + "\n[mine.h]\npower = \"o 1\"\n", "bad.toml:14: the name 'h' is used twice"},
        {base + "\n[tower.t]\nkind = \"laser\"\n", "bad.toml:15: unknown tower kind in [tower.t]"},
        {base + "\n[mine.k]\n", "bad.toml:14: mine 'k' has no power pattern"},
        {base + "\n[warp.k]\nneeds = [\"water\"]\n", "bad.toml:14: [warp.k] has no warpZoneNumber"},
        {Replace(base, "\"\"\"\n\n", "\"\"\"\ncolour = 3\n"), "bad.toml:7: unknown key 'colour' in the level file"},
    };
    // The whole message is compared, so wording, cell and line are all fixed by the table. The
    // text is printed on failure because the cases have no names.
    for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.text), c.error) << c.text;
    // Syntax errors come from the reader, in one line with the file and the line.
    const std::string syntax = ErrorOf(Replace(base, "level = 1", "level = "));
    EXPECT_EQ(syntax.rfind("bad.toml:9: ", 0), 0u) << syntax;
    EXPECT_EQ(syntax.find('\n'), std::string::npos);
}

// Every number is judged as it stands in the file, never after it has wrapped round into
// a small one, and every value must be one the game plays.
TEST(LevelFiles, ANumberOutOfRangeIsRefusedAsItStandsNotAsItWraps) {
    const std::string base = kBase;
    // The closing quotes of the board and the blank line after them. The opening quotes do not
    // match, as a board row follows them directly. A key put here stands before [settings], which
    // it must, because in TOML a key after a table header belongs to that table.
    const std::string solution = "\"\"\"\n\n";
    auto with_solution = [&](const std::string& step) {
        return Replace(base, solution, "\"\"\"\nsolution = [\"" + step + "\"]\n");
    };
    auto with_setting = [&](const std::string& line) { return Replace(base, "level = 1\n", "level = 1\n" + line + "\n"); };
    const std::string mine = "\n[mine.m]\npower = ";
    const std::string worm = Replace(base, "E  .  .  .  .", "w  w1 .  .  .") + "\n[worm.w]\n";
    // The large values are picked so that cutting them to 32 bits would give something valid:
    // 4294967301 is 2^32 + 5 and would pass as level 5, 4294967299 as X 3, 4294967297 as 1.
    // 99999999999999999999 does not even fit 64 bits, so the step is refused as having no cell
    // instead of one outside the board. The nan case matters because nan compares false with both
    // limits, so a test for "below -1 or above 1" alone would let it in.
    struct Case {
        std::string text;
        std::string error;
    } cases[] = {
        {Replace(base, "level = 1", "level = 4294967301"), "bad.toml:9: level must be 0 to 99"},
        {base + "\n[tower.t]\nkind = \"arc\"\nshiftX = 4294967297\n", "bad.toml:16: shiftX of [tower.t] must be -1, 0 or 1"},
        {with_solution("build 4294967299 1"), "bad.toml:7: cell 4294967299 1 is outside the board (X 0 to 4, Y 0 to 3) in the solution"},
        {with_solution("build 4294967295 1"), "bad.toml:7: cell 4294967295 1 is outside the board (X 0 to 4, Y 0 to 3) in the solution"},
        {with_solution("build 99999999999 1"), "bad.toml:7: cell 99999999999 1 is outside the board (X 0 to 4, Y 0 to 3) in the solution"},
        {with_solution("build -1 1"), "bad.toml:7: cell -1 1 is outside the board (X 0 to 4, Y 0 to 3) in the solution"},
        {with_solution("build 99999999999999999999 1"), "bad.toml:7: build needs a cell: X and Y in the solution"},
        {with_solution("build 1"), "bad.toml:7: build needs a cell: X and Y in the solution"},
        {with_setting("windDirection = [1e30, 0]"), "bad.toml:10: windDirection components must be numbers from -1 to 1"},
        {with_setting("windDirection = [nan, 0]"), "bad.toml:10: windDirection components must be numbers from -1 to 1"},
        {with_setting("windDirection = [0, -inf]"), "bad.toml:10: windDirection components must be numbers from -1 to 1"},
        {with_setting("windDirection = [2, 0]"), "bad.toml:10: windDirection components must be numbers from -1 to 1"},
        {with_setting("autoMoveTargets = [[4294967296, 0]]"), "bad.toml:10: tile (4294967296, 0) out of range in autoMoveTargets"},
        {with_setting("towerPrefab1 = 4294967297"), "bad.toml:10: towerPrefab1 must be a tower kind, \"none\" or -1 to 5"},
        {base + mine + "[[2147483647, 0]]\n",
         "bad.toml:15: power of [mine.m] [2147483647, 0] reaches beyond the board (columns -4 to 4, rows -3 to 3)"},
        {base + mine + "[[0, -4]]\n", "bad.toml:15: power of [mine.m] [0, -4] reaches beyond the board (columns -4 to 4, rows -3 to 3)"},
        {base + mine + "\"o . . . . 1\"\n",
         "bad.toml:15: power of [mine.m] [5, 0] reaches beyond the board (columns -4 to 4, rows -3 to 3)"},
        {base + "\n[tower.t]\nkind = \"arc\"\npower = [[-5, 0]]\n",
         "bad.toml:16: power of [tower.t] [-5, 0] reaches beyond the board (columns -4 to 4, rows -3 to 3)"},
        {base + "\n[warp.p]\nwarpZoneNumber = 4294967299\nneeds = [\"water\"]\n", "bad.toml:15: warpZoneNumber of [warp.p] must be 0 to 99"},
        {base + "\n[warp.p]\nwarpZoneNumber = -1\nneeds = [\"water\"]\n", "bad.toml:15: warpZoneNumber of [warp.p] must be 0 to 99"},
        {worm + "moveCount = 1000000000\n", "bad.toml:15: moveCount of [worm.w] must be 0 to 20"},
        {worm + "turnOrder = 4294967296\n", "bad.toml:15: turnOrder of [worm.w] must be 0 to 99"},
        {worm + "turnOrder = -1\n", "bad.toml:15: turnOrder of [worm.w] must be 0 to 99"},
        {Replace(worm, "w1", "w99999999999"), "bad.toml:2: worm segments count from 1 to 19 in cell (1, 3)"},
        {Replace(base, "needs = [\"energy\"]", "needs = [\"energy\"]\nsize = 4294967297"),
         "bad.toml:13: size of [house.h] must be 1, 2, 3 or -1"},
    };
    // The power limits follow from the board: two cells of a 5 by 4 board are at most 4 columns
    // and 3 rows apart. In the picture "o . . . . 1" the mark is five columns right of the tower
    // cell, so it is refused as [5, 0], just like an offset written as numbers.
    for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.text), c.error) << c.text;
    // What the Part gives a meaning stays playable: a fractional wind makes a winter level
    // whose wind moves nothing.
    EXPECT_EQ(ErrorOf(with_setting("windDirection = [0, 0.5]")), "accepted");
}

// Whatever a value holds, the refusal is one line: control characters are escaped and a
// long value is cut.
TEST(LevelFiles, ARefusalQuotingTheFileIsOneLine) {
    const std::string base = kBase;
    // Longer than the 60 characters a message quotes, so the expected text ends in an ellipsis
    // after the sixtieth.
    const std::string longName(200, 'x');
    // The doubled backslashes leave the escapes to the TOML reader, so the key really holds line
    // breaks and the tower kind really holds an escape character. The messages must show them as
    // \n and \x1b; printed raw, they would split the line or reach the terminal as a control
    // sequence.
    struct Case {
        std::string text;
        std::string error;
    } cases[] = {
        {Replace(base, "level = 1\n", "level = 1\n\"a\\nb\\nc\" = 1\n"), "bad.toml:10: unknown key 'a\\nb\\nc' in [settings]"},
        {Replace(base, "level = 1\n", "level = 1\ntowerPrefab1 = \"la\\u001b[31mser\"\n"),
         "bad.toml:10: unknown tower kind 'la\\x1b[31mser' in towerPrefab1"},
        {Replace(base, "level = 1\n", "level = 1\ntowerPrefab1 = \"" + longName + "\"\n"),
         "bad.toml:10: unknown tower kind '" + std::string(60, 'x') + "…' in towerPrefab1"},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.text), c.error) << c.text;
}

TEST(LevelFiles, AFileThatIsNotAPlainFileOfAtMost1MiBIsRefusedAtOnce) {
    // The process id keeps test processes that run side by side out of each other's folder.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("quorlex-levels-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Opening a FIFO for reading normally blocks until a writer comes, so load has to look at the
    // file's kind first; otherwise this case would hang instead of failing.
    ASSERT_EQ(::mkfifo((dir / "fifo.toml").c_str(), 0644), 0);
    // Reading /dev/zero never reaches an end. The refusal must speak of a character device, so the
    // link is followed and its target judged.
    std::filesystem::create_symlink("/dev/zero", dir / "zero.toml");
    std::filesystem::create_directories(dir / "folder.toml");
    // The base plus one long comment is still valid TOML, so its size is the one reason to refuse
    // it. The dashes alone make up 1 MiB, and the base pushes the file over the limit. The stream
    // is a temporary, so the file is closed and written out before load runs.
    std::ofstream(dir / "huge.toml") << kBase << "# " << std::string(1024 * 1024, '-') << "\n";
    const std::pair<const char*, const char*> cases[] = {
        {"/nowhere/LVL9.toml", "cannot open: No such file or directory"},
        {"fifo.toml", "not a regular file (a FIFO)"},
        {"zero.toml", "not a regular file (a character device)"},
        {"folder.toml", "not a regular file (a folder)"},
        {"huge.toml", "larger than 1 MiB"},
    };
    for (const auto& [name, reason] : cases) {
        // The name starting with a slash is used as it stands; the others are looked up in the
        // test's own folder.
        const std::string path = name[0] == '/' ? std::string(name) : (dir / name).string();
        try {
            LevelFile::load(path);
            ADD_FAILURE() << name << " accepted";
        } catch (const ContentError& e) {
            // No line number here, unlike in the parse errors: the fault concerns the file as a
            // whole, not a place in its text.
            EXPECT_EQ(std::string(e.what()), path + ": the level file could not be read (" + reason + ")");
        }
    }
    std::filesystem::remove_all(dir);
}

// 42 lies within the 0 to 99 that the reader takes for warpZoneNumber, so this refusal depends on
// the scenes the world knows: there is none called LVLwarp42. The error still points to the line
// in the level file.
TEST(LevelFiles, AWarpSwitchToAZoneTheGameLacksIsRefusedWithItsLine) {
    LevelWorld w;
    const std::filesystem::path file = std::filesystem::temp_directory_path() / ("quorlex-warp42-" + std::to_string(::getpid()) + ".toml");
    std::ofstream(file) << Replace(kBase, "E  .  .  .  .", "E  p  .  .  .") << "\n[warp.p]\nwarpZoneNumber = 42\nneeds = [\"water\"]\n";
    content::register_level_scene(w.world, "Warp42", file, w.content);
    EXPECT_FALSE(w.world.scenes().load_now(w.world, "Warp42"));
    EXPECT_EQ(w.world.scenes().last_error(), "scene 'Warp42': " + file.string() +
                                                 ":15: warp zone 42 of [warp.p] does not exist (no scene LVLwarp42)");
    // No tile set may be left in the world after the refusal.
    EXPECT_EQ(w.world.find_with_tag("Tileset"), nullptr);
    std::filesystem::remove(file);
}

// Looks at the parsed data alone, without a world; the next test builds a scene from the same
// fixture, so a change to that file has to be followed in both.
TEST(LevelFiles, EveryPieceAndSettingIsRead) {
    const LevelData d = LevelFile::load(fixture("every_piece.toml"));
    const SettingsData& s = d.settings;
    EXPECT_EQ(s.level, 42);
    EXPECT_EQ(s.levelName, "2077");
    EXPECT_EQ(s.towerPrefab, (std::array<int, 5>{0, -1, 5, -1, -1}));
    EXPECT_EQ(s.windDirection, engine::Vec2(0, -1));
    EXPECT_TRUE(s.creepInterface);
    EXPECT_FALSE(s.edgeLoop);
    // Asserted instead of expected, because the next line dereferences the optional.
    ASSERT_TRUE(s.autoMoveTargets[0]);
    EXPECT_EQ(*s.autoMoveTargets[0], (Cell{1, 2}));
    // A slot without a target stays as an empty optional, so the target after it keeps its own
    // index 2.
    EXPECT_FALSE(s.autoMoveTargets[1]);
    EXPECT_EQ(*s.autoMoveTargets[2], (Cell{4, 0}));
    ASSERT_EQ(d.solution.size(), 2u);
    EXPECT_EQ(d.solution[0].cell, (Cell{0, 0}));
    EXPECT_EQ(d.solution[0].line, 9);
    EXPECT_EQ(d.solution[1].cell, (Cell{2, 0}));
    EXPECT_EQ(d.solution[1].line, 11);
    // Cells are indexed by column first, then row: this is X 4, Y 2, the tile that the scene test
    // finds switched off.
    EXPECT_TRUE(d.cells[4][2].hole);
    // Two pieces share this cell, and their order is kept because the scene adds the tile's
    // children in the same order.
    ASSERT_EQ(d.cells[0][3].pieces.size(), 2u);
    EXPECT_EQ(d.cells[0][3].pieces[0].type, PieceType::energy);
    EXPECT_EQ(d.cells[0][3].pieces[1].type, PieceType::toggleRaised);
    EXPECT_EQ(d.houses.at("home").needs, (std::vector<int>{1, -1}));
    EXPECT_EQ(d.towers.at("t").kind, 4);
    // The head is not counted: the worm consists of w, w1 and w2.
    EXPECT_EQ(d.worms.at("w").segmentCount, 2);
    // Segments are recorded under their own names, not under the name of the worm.
    EXPECT_EQ(d.placed.at("w2"), (Cell{4, 1}));
}

TEST(LevelFiles, TheSceneHoldsWhatThePiecesExpect) {
    LevelWorld w;
    w.load(fixture("every_piece.toml"), 0);
    EXPECT_NE(w.world.find_with_tag("TowersContainer"), nullptr);
    auto* cam = w.world.main_camera();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->orthographic_size, 3.0f);
    LVLsettings& s = *w.settings;
    EXPECT_EQ(s.level, 42);
    EXPECT_EQ(s.allTowers, 2);
    EXPECT_EQ(s.towerPrefabs.size(), 6u);
    // Goes through two indexes: slot 2 of the level's towerPrefab holds 5, and that picks the
    // template of kind 5.
    EXPECT_EQ(s.TowerPrefab(2), w.content->templates.towers[5]);
    EXPECT_TRUE(s.isSnowLevel());
    // The file gives a cell; in the scene it has become a pointer to the tile at that cell, and a
    // slot without a target has become null.
    EXPECT_EQ(s.autoMoveTargets[0].get(), w.board->GetTileAt(1, 2, false));
    EXPECT_EQ(s.autoMoveTargets[1].get(), nullptr);

    // Tile children in the order the cell lists them, after the tile's plot and marker.
    auto names = [&](int x, int y) {
        std::vector<std::string> out;
        for (const auto& c : w.tile(x, y).game_object().children()) out.push_back(c->name() + ":" + c->tag());
        return out;
    };
    EXPECT_EQ(names(0, 3), (std::vector<std::string>{"Plot:Untagged", "BuildMarker:Untagged",
                                                      "Crystal(Clone):EnergyField", "toggleRocks:Blocker"}));
    EXPECT_EQ(names(0, 1), (std::vector<std::string>{"Plot:Untagged", "BuildMarker:Untagged",
                                                      "Strawberry(Clone):Strawberry", "Crystal(Clone):EnergyField"}));
    // The lowered rocks have the same component as the raised ones in (0, 3), but do not block and
    // lack the Blocker tag.
    auto* lowered = w.tile(0, 2).game_object().get_component_in_children<qx::ToggleRocks>();
    EXPECT_FALSE(lowered->areBlocking);
    EXPECT_TRUE(lowered->game_object().compare_tag("Untagged"));
    EXPECT_NE(w.tile(1, 2).GetEnemy(), nullptr);
    EXPECT_TRUE(w.tile(2, 2).HasCreep());
    EXPECT_NE(w.tile(4, 3).game_object().get_component_in_children<Stoney>(), nullptr);
    // A hole still has a tile object, but an inactive one, so code that walks over the tiles
    // cannot take a non-null tile for a usable one.
    EXPECT_FALSE(w.board->GetTileAt(4, 2, false)->game_object().active_self());

    HouseScript* home = w.house("home");
    EXPECT_TRUE(home->game_object().compare_tag("House"));
    EXPECT_EQ(home->requiredResources, (std::vector<int>{1, -1}));
    EXPECT_EQ(home->size, 2);
    EXPECT_TRUE(home->creep);
    EXPECT_EQ(home->game_object().get_component<engine::Animator>()->controller->name, "house_3");

    auto* t = w.world.find("t")->get_component<TowerScript>();
    EXPECT_EQ(t->id, 4);
    EXPECT_EQ(t->powerOffsets, (std::vector<PowerOffset>{{0, -1}}));
    EXPECT_EQ(t->shiftY, 1);
    EXPECT_TRUE(t->game_object().compare_tag("Tower"));
    EXPECT_NE(t->game_object().find_child("Body"), nullptr);
    EXPECT_NE(t->game_object().find_child("Shadow"), nullptr);

    // A mine is one object with three scripts: it carries the Tower tag and a TowerScript with its
    // offsets, plus a HouseScript. A search by the Tower tag therefore finds mines too.
    engine::GameObject* m = w.world.find("m");
    EXPECT_TRUE(m->compare_tag("Tower"));
    ASSERT_NE(m->get_component<MineScript>(), nullptr);
    EXPECT_NE(m->get_component<HouseScript>(), nullptr);
    EXPECT_EQ(m->get_component<TowerScript>()->powerOffsets, (std::vector<PowerOffset>{{1, 0}}));

    // A warp switch likewise passes for a house: it has the House tag, and its needs are kept in a
    // HouseScript beside the WarpSwitch.
    engine::GameObject* p = w.world.find("p");
    EXPECT_TRUE(p->compare_tag("House"));
    EXPECT_EQ(p->get_component<WarpSwitch>()->warpZoneNumber, 3);
    EXPECT_TRUE(p->get_component<WarpSwitch>()->forceSwitchEnabled);
    EXPECT_EQ(p->get_component<HouseScript>()->requiredResources, std::vector<int>{-1});

    Worm* head = w.worm("w");
    // The head's list leaves out the head itself and follows the segment numbers. The size is
    // asserted first because the lines below index into the list.
    ASSERT_EQ(head->segments.size(), 2u);
    EXPECT_EQ(head->segments[0].get(), w.worm("w1"));
    EXPECT_EQ(head->segments[1].get(), w.worm("w2"));
    // turnOrder and moveCount are settings of the worm as a whole, yet every part must carry them,
    // the segments as well as the head.
    for (Worm* part : {head, w.worm("w1"), w.worm("w2")}) {
        EXPECT_EQ(part->turnOrder, 4);
        EXPECT_EQ(part->moveCount, 1);
        EXPECT_TRUE(part->game_object().compare_tag("Worm"));
    }
    EXPECT_TRUE(head->isHead);
    EXPECT_FALSE(w.worm("w1")->isHead);
}

TEST(LevelFiles, AFaultySceneFileLoadsNothingAndSaysWhy) {
    LevelWorld w;
    // Counted before the load, so that objects left behind by a half-built scene show up as a
    // difference afterwards.
    const size_t before = w.world.roots().size();
    content::register_level_scene(w.world, "Bad", fixture("bad_worm.toml"), w.content);
    EXPECT_FALSE(w.world.scenes().load_now(w.world, "Bad"));
    const std::string error = w.world.scenes().last_error();
    // Searched for inside the message instead of compared whole, because the text around it holds
    // the scene name and the path of the fixture.
    EXPECT_NE(error.find("bad_worm.toml:3: worm segments not adjacent: 'w' in (0, 3) and 'w1' in (2, 3)"),
              std::string::npos)
        << error;
    EXPECT_EQ(w.world.roots().size(), before);
    EXPECT_EQ(w.world.find_with_tag("Tileset"), nullptr);
    bool reported = false;
    // The fault has to reach the log as well as last_error; one line at exception level anywhere
    // in the log is enough.
    for (const auto& l : w.log.lines()) reported |= l.level == engine::LogLevel::exception;
    EXPECT_TRUE(reported);
}

// Reads the shipped towers.toml, so rebalancing a tower there means changing the values here.
// Offsets are columns and rows from the tower, with rows counted downward as in the pictures: {0,
// -1} is the cell above. Kind 0 thus powers the three cells of the row above, and kind 1 two cells
// straight up.
TEST(TowerKindsFile, TheSixKindsPlayDifferently) {
    const TowerKinds k = TowerKinds::load(std::string(QUORLEX_CONTENT_DIR) + "/towers.toml");
    EXPECT_EQ(k.kinds[0].powerOffsets, (std::vector<PowerOffset>{{-1, -1}, {0, -1}, {1, -1}}));
    EXPECT_EQ(k.kinds[1].powerOffsets, (std::vector<PowerOffset>{{0, -1}, {0, -2}}));
    EXPECT_EQ(k.kinds[2].powerOffsets, (std::vector<PowerOffset>{{-1, 0}, {1, 0}}));
    EXPECT_EQ(k.kinds[3].shiftX, 1);
    EXPECT_EQ(k.kinds[4].shiftY, 1);
    EXPECT_TRUE(k.kinds[5].powerOffsets.empty());
    EXPECT_EQ(k.kinds[5].bombOffsets, (std::vector<PowerOffset>{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}));
    // Position and id must agree, because a level picks its towers by this number.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(k.kinds[i].id, i);
}

TEST(TowerKindsFile, FaultsAreRefusedWithTheirLine) {
    const std::string six = "[arc]\n[up]\n[side]\n[horizontal]\n[vertical]\n[bomb]\nbomb = [[1, 0]]\n";
    struct Case {
        std::string text;
        std::string error;
    } cases[] = {
        {six + "[laser]\n", "towers.toml:8: unknown tower kind 'laser'"},
        {Replace(six, "[up]\n", ""), "towers.toml:1: tower kind 'up' is missing"},
        {Replace(six, "bomb = [[1, 0]]\n", ""), "towers.toml:6: [bomb] has no bomb pattern"},
        {Replace(six, "[side]\n", "[side]\nshiftX = 1\nshiftY = -1\n"),
         "towers.toml:5: [side] shifts both ways; a tower shifts its row or its column"},
        {Replace(six, "[side]\n", "[side]\nshiftX = 2\n"), "towers.toml:4: shiftX in [side] must be -1, 0 or 1"},
        {Replace(six, "[arc]\n", "[arc]\npower = \"1 2 3\"\n"), "towers.toml:2: power of [arc] has no tower cell 'o'"},
        {Replace(six, "[arc]\n", "[arc]\npower = \"o ! 3\"\n"), "towers.toml:2: unknown mark '!' in power of [arc]"},
        {Replace(six, "[arc]\n", "[arc]\ncolour = 1\n"), "towers.toml:2: unknown key 'colour' in [arc]"},
    };
    for (const auto& c : cases) {
        try {
            TowerKinds::parse(c.text, "towers.toml");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
        }
    }
}

TEST(TowerKindsFile, PicturesOrderTheirCellsByMarkThenReadingOrder) {
    // Numbered marks come first, by number: 1 is left of the tower at {-1, 0}, 2 above it at {0,
    // -1}, 3 below to the right at {1, 1}. The unnumbered cells follow, row by row from the top
    // left: x at {-1, -1}, then O, then x at {1, 0}. The capital O marks the tower's cell and also
    // powers it, which is why {0, 0} is in the list.
    const std::string text =
        "[arc]\npower = \"\"\"\nx 2 .\n1 O x\n. . 3\n\"\"\"\n[up]\n[side]\n[horizontal]\n[vertical]\n[bomb]\nbomb = [[1, 0]]\n";
    const TowerKinds k = TowerKinds::parse(text, "t.toml");
    EXPECT_EQ(k.kinds[0].powerOffsets,
              (std::vector<PowerOffset>{{-1, 0}, {0, -1}, {1, 1}, {-1, -1}, {0, 0}, {1, 0}}));
}
