/*
 * Finds the largest centred rectangle with the frame's shape and maps positions back through it.
 */
#include "platform/sdl/letterbox.hpp"

#include <algorithm>
#include <cmath>

namespace sdl {

Letterbox Letterbox::fit(int frame_w, int frame_h, int drawable_w, int drawable_h) {
    if (frame_w <= 0 || frame_h <= 0 || drawable_w <= 0 || drawable_h <= 0) return {};
    // The smaller ratio lets both sides fit: 1600x900 in 800x600 gives 0.5, so 800x450 at x 0, y
    // 75.
    const double scale = std::min(static_cast<double>(drawable_w) / frame_w, static_cast<double>(drawable_h) / frame_h);
    Letterbox b;
    b.width = std::max(1, static_cast<int>(std::lround(frame_w * scale)));
    b.height = std::max(1, static_cast<int>(std::lround(frame_h * scale)));
    b.x = (drawable_w - b.width) / 2;
    b.y = (drawable_h - b.height) / 2;
    return b;
}

engine::Vec2 Letterbox::to_frame(engine::Vec2 p, int frame_w, int frame_h, int drawable_h) const {
    if (width <= 0 || height <= 0) return {};
    // y counts up from the bottom, p down from the top. Positions on the bars map outside the
    // frame.
    const float top = static_cast<float>(drawable_h - y - height);
    const float fx = (p.x - static_cast<float>(x)) / static_cast<float>(width);
    const float fy = (p.y - top) / static_cast<float>(height);
    return {fx * static_cast<float>(frame_w), (1 - fy) * static_cast<float>(frame_h)};
}

}  // namespace sdl
