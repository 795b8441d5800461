// Every level of the game loads, and its recorded solution supplies every house.
#include "support/level_world.hpp"

#include <filesystem>

#include "content/level_file.hpp"
#include "content/game_setup.hpp"
#include "scenes/warp_switch.hpp"

using namespace qx;
using qx::testing::LevelWorld;

namespace {

std::vector<std::string> ContentLevels() {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(std::string(QUORLEX_CONTENT_DIR) + "/levels")) {
        if (e.path().extension() == ".toml") out.push_back(e.path().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

bool TurnOver(LevelWorld& w) {
    return !w.world.routines().is_running(w.gm->nextTurnRoutine) && w.gm->restartButtonLockTimer <= 0;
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
        EXPECT_EQ(std::filesystem::path(file).stem().string(), "LVL" + std::to_string(data.settings.level));
        std::vector<int> sequence;
        for (int k : data.settings.towerPrefab) {
            if (k != -1) sequence.push_back(k);
        }
        for (size_t i = 0; i < data.solution.size(); ++i) {
            ASSERT_TRUE(data.settings.loopTowers || i < sequence.size()) << "more steps than towers";
            const auto& step = data.solution[i];
            Tile& t = w.tile(step.cell.x, step.cell.y);
            ASSERT_TRUE(t.CanBuild()) << "step " << i + 1 << " at line " << step.line;
            w.build(sequence[i % sequence.size()], step.cell.x, step.cell.y);
            for (int f = 0; f < 600 && !TurnOver(w); ++f) w.frames(1);
        }
        w.frames(30);
        const auto houses = w.world.find_all_with_tag("House");
        ASSERT_FALSE(houses.empty());
        for (engine::GameObject* h : houses) {
            if (h->get_component<WarpSwitch>()) continue;
            EXPECT_TRUE(h->get_component<HouseScript>()->powered) << h->name();
        }
        EXPECT_FALSE(w.log.contains("Mising LVLsettings"));
    }
}
