// How the game's frame meets a window (or a web page's canvas), shared by every backend.
//
// The frame the game draws takes the drawable area's size, so the game's view, which
// fits itself to any shape and refits whenever the frame's size changes, fills every
// window. Only a frame of a size the game asked for itself (phones render 600 pixels
// high) differs from the drawable: it is scaled whole into it and centred, with bars
// where the shapes differ. Window points (what mouse and touch events report, origin top
// left, in window units that high-DPI screens count in halves of pixels) map back into
// frame pixels (origin bottom left, as the camera counts).
#pragma once

#include "engine/math.hpp"
#include "platform/gl/renderer.hpp"

namespace gl {

struct WindowFit {
    Viewport viewport;                  // where the frame is drawn: drawable pixels, origin bottom left
    int frame_width = 0, frame_height = 0;
    int drawable_width = 0, drawable_height = 0;
    float pixels_per_point_x = 1, pixels_per_point_y = 1;  // drawable pixels per window unit

    // A window point (origin top left) to frame pixels (origin bottom left); points over
    // the bars land outside 0 .. frame size.
    engine::Vec2 to_frame(engine::Vec2 window_point) const;
};

// `window_w` x `window_h`: the window in the units its events count in; `drawable_w` x
// `drawable_h`: its pixels. `frame_w` x `frame_h`: a frame size the game asked for, or 0
// x 0 to draw a frame of the drawable's own size. A zero-sized window gives an empty fit.
WindowFit fit_window(int window_w, int window_h, int drawable_w, int drawable_h, int frame_w = 0, int frame_h = 0);

}  // namespace gl
