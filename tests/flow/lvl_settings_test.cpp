// The level settings: the tower sequence, winter levels, wrapping boards.
#include "support/level_world.hpp"

#include <limits>

using namespace qx;
using qx::testing::LevelWorld;
using qx::testing::fixture;

namespace {

// The numbers index the content's tower templates, and -1 leaves a gap in the sequence. The object
// is switched off before the component is added, so that the component starts only once its fields
// are filled; on a live object it would start with its defaults.
LVLsettings& Settings(LevelWorld& w, std::array<int, 5> sequence, bool loop) {
    engine::GameObject& o = w.world.create_object("settings");
    o.set_active(false);
    auto& s = o.add_component<LVLsettings>();
    s.towerPrefab1 = sequence[0];
    s.towerPrefab2 = sequence[1];
    s.towerPrefab3 = sequence[2];
    s.towerPrefab4 = sequence[3];
    s.towerPrefab5 = sequence[4];
    s.loopTowers = loop;
    s.towerPrefabs.assign(w.content->templates.towers.begin(), w.content->templates.towers.end());
    o.set_active(true);  // created now, with these values
    return s;
}

}  // namespace

// Gaps are not counted but keep their position: {2, -1, 0, -1, -1} holds two towers, yet the
// second is found at index 2 and index 1 gives null. Indexes outside the five slots, here 5 and
// -1, give null too.
TEST(LevelSettings, TheSequenceCountsItsTowersAndSkipsGaps) {
    LevelWorld w;
    LVLsettings& s = Settings(w, {2, -1, 0, -1, -1}, false);
    EXPECT_EQ(s.allTowers, 2);
    EXPECT_EQ(s.TowerPrefab(0), w.content->templates.towers[2]);
    EXPECT_EQ(s.TowerPrefab(1), nullptr);
    EXPECT_EQ(s.TowerPrefab(2), w.content->templates.towers[0]);
    EXPECT_EQ(s.TowerPrefab(5), nullptr);
    EXPECT_EQ(s.TowerPrefab(-1), nullptr);
    // With looping on, the count no longer follows the slots: two filled slots give 20.
    LVLsettings& looping = Settings(w, {1, 4, -1, -1, -1}, true);
    EXPECT_EQ(looping.allTowers, 20);
}

TEST(LevelSettings, AnyWindMakesAWinterLevel) {
    LevelWorld w;
    LVLsettings& s = Settings(w, {0, -1, -1, -1, -1}, false);
    EXPECT_FALSE(s.isSnowLevel());
    s.windDirection = {0, 0.5f};
    EXPECT_TRUE(s.isSnowLevel());
    EXPECT_FALSE(s.isCreepInterface());
}

// Wind used as a shift is cut to whole cells and held to one cell, whatever the number.
TEST(LevelSettings, TheWindMovesAtMostOneCellAlongEachAxis) {
    // Fractions are cut towards zero, so 0.5 and -0.5 both give no step. The huge, infinite and
    // NaN values matter because converting a float that does not fit into an int is undefined in
    // C++.
    const std::pair<float, int> cases[] = {
        {0, 0}, {0.5f, 0}, {-0.5f, 0}, {1, 1}, {-1, -1}, {1e30f, 1}, {-1e30f, -1},
        {std::numeric_limits<float>::infinity(), 1}, {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const auto& [component, step] : cases) EXPECT_EQ(LVLsettings::WindStep(component), step) << component;
}

TEST(LevelSettings, AWrappingBoardShowsItsEdgeMarkers) {
    LevelWorld w;
    w.load(fixture("loop.toml"));
    EXPECT_NE(w.world.find("EdgeTeleporters(Clone)"), nullptr);
    EXPECT_FALSE(w.log.contains("Missing prefab!"));
}

TEST(LevelSettings, AWrappingBoardWithoutTheMarkerTemplateLogsIt) {
    LevelWorld w;
    // Cleared before the load, because the markers are made while the level loads.
    w.gm->edgeTeleportersPrefab = nullptr;
    w.load(fixture("loop.toml"));
    ASSERT_TRUE(w.log.contains("Missing prefab!"));
    for (const auto& l : w.log.lines()) {
        if (l.message == "Missing prefab!") {
            EXPECT_EQ(l.level, engine::LogLevel::error);
        }
    }
}
