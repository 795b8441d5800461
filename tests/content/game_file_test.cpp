// content/game.toml: the game's level lists, and that the levels agree with them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "content/formats/game_file.hpp"
#include "content/formats/level_file.hpp"
#include "content/formats/toml_reading.hpp"
#include "content/scenes/level_builder.hpp"

using namespace qx::content;

// Checks the shipped file by relations and bounds instead of exact lists, so levels can be added
// to it without touching this test. Nothing here catches an exception, so a file that load refuses
// by throwing fails the test as well.
TEST(GameFile, TheContentFileReads) {
    const GameSettings g = GameSettings::load(std::string(QUORLEX_CONTENT_DIR) + "/game.toml");
    // Strictly greater: with both at 10, for example, the test fails.
    EXPECT_GT(g.lastLevelId, g.lastLevelIdBEFOREFAKE);
    EXPECT_EQ(g.easterLevels.size(), 4u);
    EXPECT_LE(g.IntermissionLevels.size(), 5u);
    EXPECT_GT(g.StrawberriesLevels.size(), 9u);  // nine open the winter levels; more are the bonus
}

TEST(GameFile, ValuesAreReadAsWritten) {
    // The three numbers 10, 7 and 3 differ, so a value stored under the wrong key shows up.
    // easterLevels has four entries because parse refuses another count, while the empty
    // IntermissionLevels shows that this list has an upper limit but no lower one.
    const GameSettings g = GameSettings::parse(R"(
[levels]
lastLevelId = 10
lastLevelIdBEFOREFAKE = 7
openLastLevel = false
minLevelToUnlockWarp = 3
[progress]
saveVersion = "2.1"
StrawberriesLevels = [1, 4]
WarpLevels = [5]
easterLevels = [1, 2, 3, 4]
IntermissionLevels = []
)",
                                               "g.toml");
    EXPECT_EQ(g.lastLevelId, 10);
    EXPECT_EQ(g.lastLevelIdBEFOREFAKE, 7);
    EXPECT_FALSE(g.openLastLevel);
    EXPECT_EQ(g.minLevelToUnlockWarp, 3);
    EXPECT_EQ(g.saveVersion, "2.1");
    EXPECT_EQ(g.StrawberriesLevels, (std::vector<int>{1, 4}));
    EXPECT_EQ(g.WarpLevels, (std::vector<int>{5}));
    EXPECT_TRUE(g.IntermissionLevels.empty());
}

TEST(GameFile, FaultsAreOneLineNamingTheLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each text holds a single fault and leaves out the other keys, so the fault in what is
    // written has to be reported ahead of anything absent. The second line is the one blamed,
    // except for [story], where the table header itself is the unknown key.
    const Case cases[] = {
        {"[levels]\nlastLevel = 3\n", "g.toml:2: unknown key 'lastLevel' in [levels]"},
        {"[levels]\nlastLevelId = 100\n", "g.toml:2: lastLevelId in [levels] must be a level from 0 to 99"},
        {"[progress]\nWarpLevels = [3, -1]\n", "g.toml:2: WarpLevels holds level numbers from 0 to 99"},
        {"[progress]\nWarpLevels = [3, 3]\n", "g.toml:2: level 3 is listed twice in WarpLevels"},
        {"[progress]\neasterLevels = [1, 2, 3]\n", "g.toml:2: easterLevels lists exactly four levels"},
        {"[progress]\nIntermissionLevels = [1, 2, 3, 4, 5, 6]\n", "g.toml:2: IntermissionLevels lists at most five levels"},
        {"[progress]\nsaveVersion = \"../x\"\n",
         "g.toml:2: saveVersion may hold only letters, digits, '_', '-' and '.'"},
        {"[progress]\nStrawberriesLevels = 3\n", "g.toml:2: StrawberriesLevels must be a list of level numbers"},
        {"[story]\n", "g.toml:1: unknown key 'story' in the game file"},
    };
    for (const Case& c : cases) {
        try {
            GameSettings::parse(c.text, "g.toml");
            // Reached when parse did not throw. ADD_FAILURE records the failure without leaving
            // the loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
        }
    }
}

namespace {

// What the regular level files of the content hold, by level number.
struct LevelContents {
    bool strawberry = false, hidden = false, warp = false;
    // One entry per warp switch, with repeats kept, so that two switches to the same zone can
    // still be told apart from one.
    std::vector<int> warpZones;
};

std::map<int, LevelContents> RegularLevels() {
    std::map<int, LevelContents> out;
    for (const auto& f : level_files(std::filesystem::path(QUORLEX_CONTENT_DIR) / "levels")) {
        const std::string scene = f.stem().string();
        // Index 3 is the first character after "LVL": "LVL12" passes with '1', while "LVLwarp3"
        // and "LVLwinter0" are skipped at 'w'. The size test must come first to keep the index in
        // range, and the cast is needed because isdigit is undefined for negative char values.
        if (scene.size() < 4 || !std::isdigit(static_cast<unsigned char>(scene[3]))) continue;  // LVL<n> only
        const LevelData d = LevelFile::load(f.string());
        // The key is the level number from the file's settings, not the one in its name. A new
        // entry starts with its flags false and no zones.
        LevelContents& c = out[d.settings.level];
        for (const auto& column : d.cells) {
            for (const auto& cell : column) {
                for (const Piece& p : cell.pieces) {
                    // Or-ing with the old value keeps the flag set once a strawberry was seen,
                    // whatever pieces follow in later cells.
                    c.strawberry = c.strawberry || p.type == PieceType::strawberry;
                    c.hidden = c.hidden || p.type == PieceType::hidden;
                }
            }
        }
        c.warp = !d.warps.empty();
        for (const auto& w : d.warps) c.warpZones.push_back(w.second.warpZoneNumber);
    }
    return out;
}

}  // namespace

// A listed level without its collectible could never be completed in full; a collectible
// on an unlisted level is never counted.
TEST(GameFile, TheListsAndTheLevelsAgreeBothWays) {
    const GameSettings g = GameSettings::load(std::string(QUORLEX_CONTENT_DIR) + "/game.toml");
    const auto levels = RegularLevels();
    auto listed = [](const std::vector<int>& list, int level) {
        return std::find(list.begin(), list.end(), level) != list.end();
    };
    for (const auto& [n, c] : levels) {
        // Comparing two bools covers both directions: a strawberry on an unlisted level gives true
        // against false, a listed level without one gives false against true.
        EXPECT_EQ(c.strawberry, listed(g.StrawberriesLevels, n)) << "LVL" << n << " and StrawberriesLevels";
        EXPECT_EQ(c.hidden, listed(g.easterLevels, n)) << "LVL" << n << " and easterLevels";
        EXPECT_EQ(c.warp, listed(g.WarpLevels, n)) << "LVL" << n << " and WarpLevels";
    }
    // The loop above visits levels that have a file, so a listed number without one would slip
    // past it. IntermissionLevels stands for no collectible here, so this is its one check.
    for (const auto* list : {&g.StrawberriesLevels, &g.easterLevels, &g.WarpLevels, &g.IntermissionLevels}) {
        for (int n : *list) EXPECT_TRUE(levels.count(n)) << "level " << n << " is listed but has no file";
    }
}

// Every level the story passes through is there, and each warp switch leads to a warp
// zone that exists, one switch per zone.
TEST(GameFile, EveryLevelOfTheStoryAndEveryWarpZoneExists) {
    const GameSettings g = GameSettings::load(std::string(QUORLEX_CONTENT_DIR) + "/game.toml");
    const auto levels = RegularLevels();
    // Both ends count: level 0 and lastLevelId itself need a file.
    for (int n = 0; n <= g.lastLevelId; ++n) EXPECT_TRUE(levels.count(n)) << "LVL" << n << " is missing";
    const std::filesystem::path dir = std::filesystem::path(QUORLEX_CONTENT_DIR) / "levels";
    // Shared by all levels, so a zone reached from two different levels is caught just like two
    // switches within one level.
    std::set<int> zones;
    for (const auto& [n, c] : levels) {
        for (int z : c.warpZones) {
            // insert reports false in second when the zone is already in the set.
            EXPECT_TRUE(zones.insert(z).second) << "LVL" << n << ": a second switch to warp zone " << z;
            EXPECT_TRUE(std::filesystem::exists(dir / ("LVLwarp" + std::to_string(z) + ".toml")))
                << "LVL" << n << " leads to warp zone " << z << ", which has no file";
        }
    }
    for (int w = 0; w < 12; ++w) {
        EXPECT_TRUE(std::filesystem::exists(dir / ("LVLwinter" + std::to_string(w) + ".toml")))
            << "winter level " << w << " is missing";
    }
}
