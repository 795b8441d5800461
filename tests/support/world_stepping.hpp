#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "engine/world.hpp"

// Stepping a test world at the headless 60 frames per second.
namespace qx::testing {

inline void step_frames(engine::World& world, int n) {
    for (int i = 0; i < n; ++i) world.step(engine::World::kHeadlessFrame);
}

inline void step_seconds(engine::World& world, float s) { step_frames(world, static_cast<int>(std::lround(s * 60.0f))); }

// Steps until the condition holds, at most `limit` seconds; returns the frames taken.
template <class F>
int step_until(engine::World& world, F done, float limit = 20) {
    const int most = static_cast<int>(limit * 60);
    for (int i = 0; i < most; ++i) {
        if (done()) return i;
        step_frames(world, 1);
    }
    ADD_FAILURE() << "condition not met within " << limit << " s";
    return most;
}

}  // namespace qx::testing
