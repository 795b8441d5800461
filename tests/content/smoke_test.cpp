/*
 * Loads the first level, builds on cell (2, 2), and checks that the house has power one second
 * later.
 */
#include "support/level_world.hpp"

using qx::testing::LevelWorld;

TEST(LevelSmoke, FirstLevelIsWonByItsSolution) {
    LevelWorld w;
    w.load(qx::testing::content_level("LVL0.toml"));
    ASSERT_NE(w.board, nullptr);
    EXPECT_EQ(w.tile(2, 2).powerLvl, 1);
    EXPECT_TRUE(w.tile(2, 2).CanBuild());
    w.build(0, 2, 2);
    w.seconds(1);
    EXPECT_TRUE(w.house("home")->powered);
    for (auto& l : w.log.lines()) std::cout << l.message << "\n";
}
