/*
 * Steps a fresh world once and expects its frame counter at 1.
 */
#include <gtest/gtest.h>

#include "engine/world.hpp"

TEST(Smoke, WorldSteps) {
    engine::World w;
    w.step(1.0f / 60);
    EXPECT_EQ(w.time().frame_count(), 1);
}
