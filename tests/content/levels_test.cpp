// Every level of the game loads, and its recorded solution supplies every house.
#include "support/level_world.hpp"

#include <filesystem>

#include "content/formats/level_file.hpp"
#include "content/game_setup.hpp"
#include "scenes/warp_switch.hpp"
#include "support/content_levels.hpp"

using namespace qx;
using qx::testing::LevelWorld;

namespace {

std::vector<std::string> ContentLevels() {
    std::vector<std::string> out;
    for (const auto& f : qx::testing::ContentLevelFiles()) out.push_back(f.string());
    return out;
}

bool AllSupplied(LevelWorld& w) {
    std::vector<engine::Ref<engine::GameObject>> houses;
    for (engine::GameObject* h : w.world.find_all_with_tag("House")) houses.emplace_back(h);
    return GameManager::AllHousesSupplied(houses);
}

// Regular levels are the scenes "LVL<level>"; a winter level (one with wind) is
// "LVLwinter<number>" and a warp zone "LVLwarp<number>", each file holding that number as
// its level. Nothing on a warp zone's board tells it from a regular level, so its file
// name says which it is meant to be.
std::string SceneNameFor(const content::LevelData& data, const std::string& stem) {
    if (data.pyramid) return "FINAL";
    const bool winter = data.settings.windDirection.x != 0 || data.settings.windDirection.y != 0;
    const bool warp = stem.rfind("LVLwarp", 0) == 0;
    return (winter ? "LVLwinter" : warp ? "LVLwarp" : "LVL") + std::to_string(data.settings.level);
}

}  // namespace

TEST(ContentLevels, EverySceneIsRegisteredUnderItsFileName) {
    engine::World world;
    GameSetup setup;
    register_game(world, setup);
    const auto files = ContentLevels();
    ASSERT_GE(files.size(), 5u);
    for (const auto& f : files) {
        EXPECT_TRUE(world.scenes().can_load(std::filesystem::path(f).stem().string())) << f;
    }
    EXPECT_TRUE(world.scenes().can_load("LVL0"));
}

TEST(ContentLevels, EverySolutionSuppliesEveryHouse) {
    for (const auto& file : ContentLevels()) {
        SCOPED_TRACE(file);
        const content::LevelData data = content::LevelFile::load(file);
        ASSERT_FALSE(data.solution.empty());
        LevelWorld w;
        w.load(file);
        ASSERT_EQ(w.settings->level, data.settings.level);
        const std::string stem = std::filesystem::path(file).stem().string();
        EXPECT_EQ(stem, SceneNameFor(data, stem));
        std::vector<int> sequence;
        for (int k : data.settings.towerPrefab) {
            if (k != -1) sequence.push_back(k);
        }
        for (size_t i = 0; i < data.solution.size(); ++i) {
            ASSERT_TRUE(data.settings.loopTowers || i < sequence.size()) << "more steps than towers";
            const auto& step = data.solution[i];
            Tile& t = w.tile(step.cell.x, step.cell.y);
            ASSERT_TRUE(t.CanBuild()) << "step " << i + 1 << " at line " << step.line;
            // The drop is refused when the tower's pattern, followed through mines, would
            // reach an enemy crystal.
            engine::GameObject& tower = w.spawn_tower(sequence[i % sequence.size()]);
            std::vector<engine::GameObject*> rocks;
            w.board->WillPowerRocks(rocks, t, *tower.get_component<TowerScript>());
            ASSERT_TRUE(rocks.empty()) << "step " << i + 1 << " at line " << step.line << " reaches a crystal";
            ASSERT_TRUE(data.pyramid || !AllSupplied(w)) << "won before step " << i + 1 << " at line " << step.line;
            w.gm->TowerBuild(nullptr, tower, t);
            for (int f = 0; f < 600 && w.gm->TurnInProgress(); ++f) w.frames(1);
            // A player drops the next tower no sooner than half a second later.
            w.frames(30);
        }
        // The pyramid level has nothing to win; its replay opens the pyramid.
        if (data.pyramid) continue;
        EXPECT_TRUE(AllSupplied(w)) << "\n" << BoardState(*w.board);
        EXPECT_FALSE(w.log.contains("Mising LVLsettings"));
    }
}
