/*
 * Places a frame inside a drawable and maps window points back through that placement. fit_window
 * fills a WindowFit and to_frame reads nothing but its fields, so a change of window, drawable or
 * frame size needs a new fit.
 */
#include "platform/gl/window_fit.hpp"

#include <algorithm>
#include <cmath>

namespace gl {

WindowFit fit_window(int window_w, int window_h, int drawable_w, int drawable_h, int frame_w, int frame_h) {
    WindowFit f;
    if (drawable_w <= 0 || drawable_h <= 0) return f;
    f.drawable_width = drawable_w;
    f.drawable_height = drawable_h;
    if (window_w > 0 && window_h > 0) {
        f.pixels_per_point_x = static_cast<float>(drawable_w) / static_cast<float>(window_w);
        f.pixels_per_point_y = static_cast<float>(drawable_h) / static_cast<float>(window_h);
    }
    if (frame_w <= 0 || frame_h <= 0) {
        f.frame_width = drawable_w;
        f.frame_height = drawable_h;
        f.viewport = {0, 0, drawable_w, drawable_h};
        return f;
    }
    f.frame_width = frame_w;
    f.frame_height = frame_h;
    // The smaller ratio keeps the whole frame visible: 800 x 600 in 1920 x 1080 gives min(2.4,
    // 1.8) = 1.8, so a 1440 x 1080 viewport at x = 240, y = 0.
    const double scale = std::min(static_cast<double>(drawable_w) / frame_w, static_cast<double>(drawable_h) / frame_h);
    Viewport& v = f.viewport;
    v.width = std::max(1, static_cast<int>(std::lround(frame_w * scale)));
    v.height = std::max(1, static_cast<int>(std::lround(frame_h * scale)));
    v.x = (drawable_w - v.width) / 2;
    v.y = (drawable_h - v.height) / 2;
    return f;
}

engine::Vec2 WindowFit::to_frame(engine::Vec2 p) const {
    if (viewport.width <= 0 || viewport.height <= 0) return {};
    const float px = p.x * pixels_per_point_x, py = p.y * pixels_per_point_y;
    // The viewport's y counts from the bottom but points count from the top, so this is the height
    // of the bar above the frame.
    const float top = static_cast<float>(drawable_height - viewport.y - viewport.height);
    const float fx = (px - static_cast<float>(viewport.x)) / static_cast<float>(viewport.width);
    const float fy = (py - top) / static_cast<float>(viewport.height);
    return {fx * static_cast<float>(frame_width), (1 - fy) * static_cast<float>(frame_height)};
}

}  // namespace gl
