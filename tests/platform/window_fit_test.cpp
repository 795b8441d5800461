// Where the game's frame stands in a window, and how window points map into it.
#include <gtest/gtest.h>

#include "platform/gl/window_fit.hpp"

using gl::fit_window;

TEST(WindowFit, TheFrameTakesTheDrawablesSizeWhateverItsShape) {
    struct Case {
        int ww, wh, dw, dh;
    };
    const Case cases[] = {
        {1280, 720, 1280, 720},    // landscape
        {540, 960, 540, 960},      // portrait
        {2560, 720, 2560, 720},    // 32:9
        {1280, 720, 2560, 1440},   // high DPI: two pixels a point
    };
    for (const auto& c : cases) {
        const gl::WindowFit f = fit_window(c.ww, c.wh, c.dw, c.dh);
        EXPECT_EQ(f.frame_width, c.dw) << c.dw << "x" << c.dh;
        EXPECT_EQ(f.frame_height, c.dh) << c.dw << "x" << c.dh;
        EXPECT_EQ(f.viewport.x, 0);
        EXPECT_EQ(f.viewport.y, 0);
        EXPECT_EQ(f.viewport.width, c.dw);
        EXPECT_EQ(f.viewport.height, c.dh);
    }
    EXPECT_EQ(fit_window(0, 0, 0, 0).frame_width, 0);
}

TEST(WindowFit, AFrameTheGameAskedForIsScaledWholeAndCentredWithBars) {
    struct Case {
        int dw, dh;
        gl::Viewport expect;
    };
    const Case cases[] = {
        {1280, 720, {0, 0, 1280, 720}},     // the same size
        {2560, 1440, {0, 0, 2560, 1440}},   // twice the pixels
        {1280, 1000, {0, 140, 1280, 720}},  // taller window: bars above and below
        {1600, 720, {160, 0, 1280, 720}},   // wider window: bars left and right
        {640, 720, {0, 180, 640, 360}},     // smaller and narrower
    };
    for (const auto& c : cases) {
        const gl::WindowFit f = fit_window(c.dw, c.dh, c.dw, c.dh, 1280, 720);
        EXPECT_EQ(f.frame_width, 1280);
        EXPECT_EQ(f.viewport.x, c.expect.x) << c.dw << "x" << c.dh;
        EXPECT_EQ(f.viewport.y, c.expect.y) << c.dw << "x" << c.dh;
        EXPECT_EQ(f.viewport.width, c.expect.width) << c.dw << "x" << c.dh;
        EXPECT_EQ(f.viewport.height, c.expect.height) << c.dw << "x" << c.dh;
    }
}

TEST(WindowFit, WindowPointsMapIntoFramePixelsFromTheBottomLeft) {
    // A 1280x720 frame in a 1600x1000 window: scaled by 1.25 to 1600x900, 50-pixel bars
    // above and below.
    const gl::WindowFit boxed = fit_window(1600, 1000, 1600, 1000, 1280, 720);
    ASSERT_EQ(boxed.viewport.height, 900);
    EXPECT_EQ(boxed.to_frame({0, 50}), (engine::Vec2{0, 720}));
    EXPECT_EQ(boxed.to_frame({800, 500}), (engine::Vec2{640, 360}));
    EXPECT_EQ(boxed.to_frame({1600, 950}), (engine::Vec2{1280, 0}));

    // High DPI: a window of 800x450 points drawn in 1600x900 pixels.
    const gl::WindowFit dense = fit_window(800, 450, 1600, 900);
    EXPECT_EQ(dense.to_frame({0, 0}), (engine::Vec2{0, 900}));
    EXPECT_EQ(dense.to_frame({400, 225}), (engine::Vec2{800, 450}));
    EXPECT_EQ(dense.to_frame({800, 450}), (engine::Vec2{1600, 0}));
}
