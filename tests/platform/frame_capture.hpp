// Frames of a world as a player would see them: drawn off-screen through the GLES
// renderer at the world's screen size and read back, with pixels found by world point.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/camera.hpp"
#include "engine/world.hpp"
#include "platform/gl/screenshot.hpp"

namespace qx::testing {

struct Pixel {
    int r = 0, g = 0, b = 0;
};

struct FramePixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // the top row first
    engine::Rect view;          // the camera's view when it was drawn

    bool empty() const { return rgba.empty(); }
    // Frame pixel (x, y), origin bottom left.
    Pixel at(int x, int y) const {
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        const uint8_t* p = &rgba[(static_cast<size_t>(height - 1 - y) * width + static_cast<size_t>(x)) * 4];
        return {p[0], p[1], p[2]};
    }
    Pixel at_world(engine::Vec2 p) const {
        return at(static_cast<int>((p.x - view.x) / view.width * static_cast<float>(width)),
                  static_cast<int>((p.y - view.y) / view.height * static_cast<float>(height)));
    }
    // How many frame pixels of the world rectangle around `centre` satisfy `is`.
    template <class F>
    int count(engine::Vec2 centre, engine::Vec2 half, F is) const {
        const float step = view.height / static_cast<float>(height);
        int n = 0;
        for (float y = centre.y - half.y; y < centre.y + half.y; y += step)
            for (float x = centre.x - half.x; x < centre.x + half.x; x += step) n += is(at_world({x, y}));
        return n;
    }
};

// Draws the world's main-camera view at the world's screen size. Fails the test, and
// gives an empty frame, where no OpenGL ES is available.
inline FramePixels DrawFrame(const engine::World& world) {
    static std::string error;
    static std::unique_ptr<gl::OffscreenCapture> capture = gl::OffscreenCapture::create(error);
    FramePixels f;
    const engine::Camera* cam = world.main_camera();
    if (!capture || !cam) {
        ADD_FAILURE() << (capture ? "no camera" : error);
        return f;
    }
    f.width = world.screen().width();
    f.height = world.screen().height();
    f.view = cam->view_rect();
    f.rgba = capture->pixels(world, f.width, f.height);
    return f;
}

}  // namespace qx::testing
