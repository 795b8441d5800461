// The window's frame loop sleeps away what is left of each frame's interval.
#include <gtest/gtest.h>

#include "platform/sdl/frame_pacer.hpp"

using sdl::FramePacer;

TEST(FramePacer, FramesStartOneIntervalApartWhateverTheSwapTook) {
    struct Case {
        const char* what;
        double frame_takes;  // seconds from a frame's start to its swap returning
        double expect_wait;
    };
    const double interval = 1.0 / 60;
    const Case cases[] = {
        {"a swap that returns at once sleeps the rest of the interval", 0.002, interval - 0.002},
        {"a swap that waited for the refresh leaves nothing", interval, 0},
        {"a slow frame does not wait", 0.040, 0},
    };
    for (const auto& c : cases) {
        FramePacer pacer(60);
        double start = 10;
        pacer.begin(start);
        // Three frames of the same length in a row: each waits the same.
        for (int i = 0; i < 3; ++i) {
            const double wait = pacer.wait_after_frame(start + c.frame_takes);
            EXPECT_NEAR(wait, c.expect_wait, 1e-9) << c.what << ", frame " << i;
            start += c.frame_takes + wait;
        }
    }
}

TEST(FramePacer, AfterASlowFrameTheLoopDoesNotCatchUp) {
    FramePacer pacer(50);
    pacer.begin(0);
    EXPECT_NEAR(pacer.wait_after_frame(0.001), 0.019, 1e-9);
    EXPECT_NEAR(pacer.wait_after_frame(0.020 + 0.1), 0, 1e-9) << "a frame of 0.1 s";
    EXPECT_NEAR(pacer.wait_after_frame(0.120 + 0.001), 0.019, 1e-9) << "the next frame waits a whole interval again";
}

TEST(FramePacer, AnUnknownRateIsSixtyAFrameASecond) {
    EXPECT_DOUBLE_EQ(FramePacer(0).interval(), 1.0 / 60);
    EXPECT_DOUBLE_EQ(FramePacer(144).interval(), 1.0 / 144);
}
