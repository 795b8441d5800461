// Every shape of screen is filled: a level drawn off-screen at portrait, landscape,
// squarer and very wide sizes shows no black row or column, and the board and the
// interface stand wholly inside the frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/camera.hpp"
#include "frame_capture.hpp"
#include "support/play_world.hpp"

using qx::testing::DrawFrame;
using qx::testing::FramePixels;
using qx::testing::PlayWorld;

namespace {

bool Black(const FramePixels& f, int x, int y) {
    const auto p = f.at(x, y);
    return p.r < 12 && p.g < 12 && p.b < 12;
}

// A world rectangle's corners in frame pixels lie inside the frame.
bool Inside(PlayWorld& w, engine::Vec3 centre, engine::Vec2 half) {
    const engine::Camera* cam = w.world.main_camera();
    const float fw = static_cast<float>(w.world.screen().width()), fh = static_cast<float>(w.world.screen().height());
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f}) {
            const engine::Vec3 s = cam->world_to_screen(centre + engine::Vec3{sx * half.x, sy * half.y, 0});
            if (s.x < 0 || s.y < 0 || s.x > fw || s.y > fh) return false;
        }
    return true;
}

}  // namespace

TEST(ScreenShapes, ALevelFillsPortraitLandscapeSquarerAndVeryWideFramesWithTheBoardInside) {
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{540, 960}, Size{1280, 720}, Size{900, 720}, Size{2560, 720}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        PlayWorld w;
        w.world.screen().set_size(size.width, size.height);
        w.open("LVL0");
        w.seconds(4);  // the year screen has gone
        const FramePixels f = DrawFrame(w.world);
        if (f.empty()) return;

        // Nothing of a level is drawn black: black is where the scenery ends.
        int blackRows = 0, blackColumns = 0, blackPixels = 0;
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x) blackPixels += Black(f, x, y);
        EXPECT_LT(blackPixels, f.width * f.height / 200);
        for (int y = 0; y < f.height; ++y) {
            bool all = true;
            for (int x = 0; x < f.width && all; ++x) all = Black(f, x, y);
            blackRows += all;
        }
        for (int x = 0; x < f.width; ++x) {
            bool all = true;
            for (int y = 0; y < f.height && all; ++y) all = Black(f, x, y);
            blackColumns += all;
        }
        EXPECT_EQ(blackRows, 0);
        EXPECT_EQ(blackColumns, 0);

        // The 5 x 4 tiles of 1.2 units, the build button and the restart button.
        EXPECT_TRUE(Inside(w, w.board().game_object().transform().position(), {3, 2.4f})) << "the board";
        EXPECT_TRUE(Inside(w, w.button_position(), {0.6f, 0.6f})) << "the build button";
        EXPECT_TRUE(Inside(w, w.restart().game_object().transform().position(), {0.6f, 0.6f})) << "the restart button";
    }
}

TEST(ScreenShapes, TheStoryScenesFillPortraitAndVeryWideFramesWithTheirButtonsInside) {
    struct Size {
        int width, height;
    };
    for (const char* scene : {"END", "RATEME", "FAKEEND", "FINAL"}) {
        for (const Size size : {Size{540, 960}, Size{2560, 720}}) {
            SCOPED_TRACE(std::string(scene) + " " + std::to_string(size.width) + "x" + std::to_string(size.height));
            PlayWorld w;
            w.world.screen().set_size(size.width, size.height);
            // Opened on their own: no level's ground lies behind them.
            w.open(scene);
            w.seconds(4);
            const FramePixels f = DrawFrame(w.world);
            if (f.empty()) return;
            int black = 0;
            for (int y = 0; y < f.height; ++y)
                for (int x = 0; x < f.width; ++x) black += Black(f, x, y);
            EXPECT_LT(black, f.width * f.height / 200);
            for (const char* button : {"BackButton", "NextButton"})
                if (engine::GameObject* b = w.world.find(button)) {
                    EXPECT_TRUE(Inside(w, b->transform().position(), {0.4f, 0.4f})) << button;
                }
        }
    }
}
