// content/game.toml: the game's level lists, and that the levels agree with them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "content/game_file.hpp"
#include "content/level_builder.hpp"
#include "content/level_file.hpp"
#include "content/toml_reading.hpp"

using namespace qx::content;

TEST(GameFile, TheContentFileReads) {
    const GameSettings g = GameSettings::load(std::string(QUORLEX_CONTENT_DIR) + "/game.toml");
    EXPECT_GT(g.lastLevelId, g.lastLevelIdBEFOREFAKE);
    EXPECT_EQ(g.easterLevels.size(), 4u);
    EXPECT_LE(g.IntermissionLevels.size(), 5u);
    EXPECT_GT(g.StrawberriesLevels.size(), 9u);  // nine open the winter levels; more are the bonus
}

TEST(GameFile, ValuesAreReadAsWritten) {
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
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
        }
    }
}

TEST(GameFile, EveryCollectibleOfALevelIsListedForItsLevel) {
    const GameSettings g = GameSettings::load(std::string(QUORLEX_CONTENT_DIR) + "/game.toml");
    auto listed = [](const std::vector<int>& list, int level) {
        return std::find(list.begin(), list.end(), level) != list.end();
    };
    for (const auto& f : level_files(std::filesystem::path(QUORLEX_CONTENT_DIR) / "levels")) {
        const std::string scene = f.stem().string();
        if (scene.size() < 4 || !std::isdigit(static_cast<unsigned char>(scene[3]))) continue;  // LVL<n> only
        const LevelData d = LevelFile::load(f.string());
        bool strawberry = false, hidden = false;
        for (const auto& column : d.cells) {
            for (const auto& cell : column) {
                for (const Piece& p : cell.pieces) {
                    strawberry = strawberry || p.type == PieceType::strawberry;
                    hidden = hidden || p.type == PieceType::hidden;
                }
            }
        }
        const int n = d.settings.level;
        if (strawberry) {
            EXPECT_TRUE(listed(g.StrawberriesLevels, n)) << scene << " holds a strawberry";
        }
        if (hidden) {
            EXPECT_TRUE(listed(g.easterLevels, n)) << scene << " hides the hidden character";
        }
        if (!d.warps.empty()) {
            EXPECT_TRUE(listed(g.WarpLevels, n)) << scene << " holds a warp switch";
        }
    }
}
