// An off-screen framebuffer of a fixed size (RGBA8) that the renderer draws into and
// that can be read back, rows from the top.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gl/renderer.hpp"

namespace gl {

// The longest side of a frame the current context can draw into and read back.
int largest_frame_side();

class RenderTarget {
public:
    RenderTarget(int width, int height);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    void bind();
    Viewport viewport() const { return {0, 0, width_, height_}; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The pixels, RGBA, width * height * 4 bytes, the top row first.
    std::vector<uint8_t> read_pixels();

private:
    int width_, height_;
    unsigned framebuffer_ = 0, colour_ = 0;
};

}  // namespace gl
