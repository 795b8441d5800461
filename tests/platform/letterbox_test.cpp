// Fitting the game's frame into a window of another shape.
#include <gtest/gtest.h>

#include "platform/sdl/letterbox.hpp"

using sdl::Letterbox;

TEST(Letterbox, FitsWholeWithBarsAndKeepsTheAspect) {
    struct Case {
        int dw, dh;
        Letterbox expect;
    };
    const Case cases[] = {
        {1280, 720, {0, 0, 1280, 720}},     // the same size
        {2560, 1440, {0, 0, 2560, 1440}},   // twice the pixels (high DPI)
        {1280, 1000, {0, 140, 1280, 720}},  // taller window: bars above and below
        {1600, 720, {160, 0, 1280, 720}},   // wider window: bars left and right
        {640, 720, {0, 180, 640, 360}},     // smaller and narrower
    };
    for (const auto& c : cases) {
        const Letterbox b = Letterbox::fit(1280, 720, c.dw, c.dh);
        EXPECT_EQ(b.x, c.expect.x) << c.dw << "x" << c.dh;
        EXPECT_EQ(b.y, c.expect.y) << c.dw << "x" << c.dh;
        EXPECT_EQ(b.width, c.expect.width) << c.dw << "x" << c.dh;
        EXPECT_EQ(b.height, c.expect.height) << c.dw << "x" << c.dh;
    }
    const Letterbox none = Letterbox::fit(1280, 720, 0, 0);
    EXPECT_EQ(none.width, 0);
}

TEST(Letterbox, WindowPositionsMapIntoFramePixelsFromTheBottomLeft) {
    // Window 1600x1000 around a 1280x720 frame scaled by 1.25: the box is 1600x900 with
    // 50-pixel bars above and below.
    const Letterbox b = Letterbox::fit(1280, 720, 1600, 1000);
    ASSERT_EQ(b.height, 900);
    const auto top_left = b.to_frame({0, 50}, 1280, 720, 1000);
    EXPECT_FLOAT_EQ(top_left.x, 0);
    EXPECT_FLOAT_EQ(top_left.y, 720);
    const auto centre = b.to_frame({800, 500}, 1280, 720, 1000);
    EXPECT_FLOAT_EQ(centre.x, 640);
    EXPECT_FLOAT_EQ(centre.y, 360);
    const auto bottom_right = b.to_frame({1600, 950}, 1280, 720, 1000);
    EXPECT_FLOAT_EQ(bottom_right.x, 1280);
    EXPECT_FLOAT_EQ(bottom_right.y, 0);
}
