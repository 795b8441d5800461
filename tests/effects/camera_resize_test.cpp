/*
 * Checks how the camera's view, the canvas and the left panel are fitted to a screen's size. The
 * fixture builds a new world for a given screen and wakes the camera object so that the fitting
 * runs; the tests then compare the outcome with numbers worked out beforehand. One test also
 * resizes the screen of a live world. The cut-out flag is static and outlives every world, so
 * tests set or clear it themselves where its earlier value matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "effects/camera_resize.hpp"
#include "engine/render/camera.hpp"
#include "engine/world.hpp"

using qx::CameraResize;

namespace {

// What one fitting leaves behind, in world positions. The case table fills it by position, so the
// order of the fields matters.
struct Fitted {
    float half_height, widX, canvas_x, canvas_y, panel_x, panel_y;
    bool safe_area;
};

class CameraResizeTest : public ::testing::Test {
protected:
    // Builds the camera, canvas and panel for a screen and lets the fitting run.
    void fit(int w, int h, float safe_x = 0, bool with_canvas = true, bool with_panel = true, float art_ppu = 0) {
        engine::WorldConfig cfg;
        cfg.screen_width = w;
        cfg.screen_height = h;
        world = std::make_unique<engine::World>(cfg);
        // The cut-out is on the left only: 80 of 2340 pixels leaves an area that begins at x = 80
        // and is 2260 wide. With 0 the screen's own safe area stands.
        if (safe_x > 0) world->screen().set_safe_area({safe_x, 0, w - safe_x, static_cast<float>(h)});
        engine::GameObject& canvas_obj = world->create_object("Canvas");
        // Canvas and panel start at places no case expects, and at different depths, 5 and 7, so
        // an untouched one can be told from a fitted one.
        canvas_obj.transform().set_position({1, 1, 5});
        canvas = &canvas_obj.add_component<engine::Canvas>();
        panel = &world->create_object("LeftPanel");
        panel->transform().set_position({7, 7, 7});
        engine::GameObject& cam_obj = world->create_object("Main Camera");
        cam_obj.set_tag("MainCamera");
        cam_obj.transform().set_position({0, 0, -10});
        camera = &cam_obj.add_component<engine::Camera>();
        camera->orthographic_size = 1;
        // Fields are set while the object is inactive; the fitting runs when it wakes.
        cam_obj.set_active(false);
        resize = &cam_obj.add_component<CameraResize>();
        // The canvas and the panel exist even when they are not handed over, so a test can check
        // that they stayed put.
        if (with_canvas) resize->guiCanvas = canvas;
        if (with_panel) resize->leftPanel = panel;
        resize->artPixelsPerUnit = art_ppu;
        cam_obj.set_active(true);
    }
    Fitted result() const {
        const auto c = canvas->game_object().transform().position();
        const auto p = panel->transform().position();
        return {camera->orthographic_size, resize->widX, c.x, c.y, p.x, p.y, CameraResize::safeArea};
    }

    // Owns everything the pointers below refer to. The next fit replaces it, so a pointer kept
    // from an earlier fit dangles.
    std::unique_ptr<engine::World> world;
    engine::Canvas* canvas = nullptr;
    engine::GameObject* panel = nullptr;
    engine::Camera* camera = nullptr;
    CameraResize* resize = nullptr;
};

}  // namespace

TEST_F(CameraResizeTest, ScreenShapes) {
    struct Case {
        const char* what;
        int w, h;
        float safe_x;
        Fitted expect;
    };
    // The canvas's x is half the width less 2, rounded to hundredths, plus 0.02: for 16:9, 5.3333
    // - 2 = 3.3333 rounds to 3.33 and gives 3.35. The panel's x is 0.2 in from the left edge, 0.2
    // - 5.3333, before any extra, and its y is the canvas's plus 1.
    const Case cases[] = {
        // 16:9: the half-height stays 3, the visible width is 10.67.
        {"16:9", 1920, 1080, 0, {3, 10.6667f, 3.35f, 0.01f, 0.2f - 5.3333f, 1.01f, false}},
        // 4:3: the half-height grows so that 9 units fit across.
        {"4:3", 1024, 768, 0, {3.375f, 9, 2.52f, 0.01f, 0.2f - 4.5f, 1.01f, false}},
        // 2.6:1 is wider than 15 units: the panel moves 0.9 further in.
        {"2.6:1", 2600, 1000, 0, {3, 15.6f, 5.82f, 0.01f, 0.9f + 0.2f - 7.8f, 1.01f, false}},
        // Around 15 units: only a view wider than 15 moves the panel.
        {"14.94 wide", 2490, 1000, 0, {3, 14.94f, 5.49f, 0.01f, 0.2f - 7.47f, 1.01f, false}},
        {"15 wide", 2500, 1000, 0, {3, 15, 5.52f, 0.01f, 0.2f - 7.5f, 1.01f, false}},
        {"15.06 wide", 2510, 1000, 0, {3, 15.06f, 5.55f, 0.01f, 0.9f + 0.2f - 7.53f, 1.01f, false}},
        // A cut-out on the left: the panel moves by the width of 55 pixels.
        {"notch", 2340, 1080, 80, {3, 13, 4.52f, 0.01f, 55 * 6.0f / 1080 + 0.2f - 6.5f, 1.01f, true}},
        // A 2400-pixel-high screen lifts the canvas by 0.02.
        {"tall", 1080, 2400, 0, {10, 9, 2.52f, 0.02f, 0.2f - 4.5f, 1.02f, false}},
        // Half-way hundredths round to even: 3.625 -> 3.62 and 2.875 -> 2.88.
        {"half down", 1800, 960, 0, {3, 11.25f, 3.64f, 0.01f, 0.2f - 5.625f, 1.01f, false}},
        {"half up", 1560, 960, 0, {3, 9.75f, 2.90f, 0.01f, 0.2f - 4.875f, 1.01f, false}},
        // Below 600 pixels the canvas stays at 0.
        {"small", 800, 500, 0, {3, 9.6f, 2.82f, 0, 0.2f - 4.8f, 1, false}},
    };
    for (const auto& c : cases) {
        fit(c.w, c.h, c.safe_x);
        const Fitted r = result();
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(r.half_height, c.expect.half_height, 1e-4f);
        EXPECT_NEAR(r.widX, c.expect.widX, 1e-3f);
        EXPECT_NEAR(r.canvas_x, c.expect.canvas_x, 1e-5f);
        EXPECT_NEAR(r.canvas_y, c.expect.canvas_y, 1e-6f);
        EXPECT_NEAR(r.panel_x, c.expect.panel_x, 1e-4f);
        EXPECT_NEAR(r.panel_y, c.expect.panel_y, 1e-5f);
        EXPECT_EQ(r.safe_area, c.expect.safe_area);
        EXPECT_EQ(canvas->game_object().transform().position().z, 5) << "the canvas keeps its depth";
        EXPECT_EQ(panel->transform().position().z, 5) << "the panel takes the canvas's depth";
    }
}

TEST_F(CameraResizeTest, ALaterFitWithoutCutOutClearsSafeArea) {
    fit(2340, 1080, 80);
    ASSERT_TRUE(CameraResize::safeArea);
    // The flag is still true from the first fit and a new world does not reset it, so only the
    // fitting itself can clear it.
    fit(1920, 1080, 0);
    EXPECT_FALSE(CameraResize::safeArea);
}

TEST_F(CameraResizeTest, MissingCanvasPanelOrScreenChangesNothing) {
    struct Case {
        const char* what;
        int w, h;
        bool canvas, panel;
    };
    const Case cases[] = {{"no canvas", 1920, 1080, false, true},
                          {"no panel", 1920, 1080, true, false},
                          {"zero width", 0, 1080, true, true},
                          {"zero height", 1920, 0, true, true}};
    for (const auto& c : cases) {
        // Set beforehand, so that a fitting which gives up but still clears the flag is caught.
        CameraResize::safeArea = true;
        fit(c.w, c.h, 0, c.canvas, c.panel);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(camera->orthographic_size, 1);
        EXPECT_EQ(resize->widX, 0);
        EXPECT_EQ(canvas->game_object().transform().position(), (engine::Vec3{1, 1, 5}));
        EXPECT_EQ(panel->transform().position(), (engine::Vec3{7, 7, 7}));
        EXPECT_TRUE(CameraResize::safeArea);
    }
    CameraResize::safeArea = false;
}

TEST_F(CameraResizeTest, FitsAgainInTheFrameTheScreenChanges) {
    fit(1920, 1080);
    world->screen().set_size(1024, 768);
    world->step(engine::World::kHeadlessFrame);
    EXPECT_EQ(camera->orthographic_size, 3.375f);
    EXPECT_NEAR(resize->widX, 9, 1e-3f);
    EXPECT_NEAR(canvas->game_object().transform().position().x, 2.52f, 1e-5f);
    // Back to the wide screen: the half-height must come down from 3.375 to 3, so a fitting may
    // not build on the last one's result.
    world->screen().set_size(1920, 1080);
    world->step(engine::World::kHeadlessFrame);
    EXPECT_EQ(camera->orthographic_size, 3);
}

// With 20 art pixels a unit, the half-height rises to where an art pixel is a whole
// number of screen pixels, unless that would shrink the picture below three quarters.
TEST_F(CameraResizeTest, WholePixelScalingWidensTheViewJustEnough) {
    struct Case {
        int w, h;
        float half_height;
        const char* why;
    };
    // Screen pixels per art pixel are height / (2 * half-height * 20). At 1366x768 that is 768 /
    // 120 = 6.4; rounded down to 6, the half-height becomes 768 / 240 = 3.2. At 320x240, going
    // from 1.78 to 1 leaves 0.56 of the size, under three quarters, so 3.375 stays.
    const Case cases[] = {
        {1280, 720, 3, "6 pixels an art pixel already"},
        {1920, 1080, 3, "9 already"},
        {540, 960, 8, "portrait 9:16: 3 already"},
        {900, 720, 3.6f, "5:4: 5 already"},
        {1366, 768, 3.2f, "6.4 becomes 6"},
        {1600, 900, 900 / 280.0f, "7.5 becomes 7"},
        {1024, 768, 768 / 200.0f, "4:3 at 5.69 becomes 5"},
        {320, 240, 3.375f, "1.78 would become 1: kept as it is"},
    };
    for (const auto& c : cases) {
        fit(c.w, c.h, 0, true, true, 20);
        SCOPED_TRACE(c.why);
        EXPECT_NEAR(camera->orthographic_size, c.half_height, 1e-4f);
        const float per_art_pixel = c.h / (2 * camera->orthographic_size * 20);
        if (c.w > 320) {
            EXPECT_NEAR(per_art_pixel, std::round(per_art_pixel), 1e-3f);
        }
        EXPECT_NEAR(resize->widX, 2 * camera->orthographic_size * c.w / c.h, 1e-3f) << "widX follows the view";
    }
}
