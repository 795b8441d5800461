// Fitting a fixed-size frame into a window of any size: scaled whole, centred, with
// bars; window positions mapped back into the frame's pixels.
#pragma once

#include "engine/math.hpp"

namespace sdl {

struct Letterbox {
    // Drawable pixels, origin bottom left (as GL counts them).
    int x = 0, y = 0, width = 0, height = 0;

    static Letterbox fit(int frame_w, int frame_h, int drawable_w, int drawable_h);
    // A drawable position (origin top left, as windows count) to frame pixels (origin
    // bottom left).
    engine::Vec2 to_frame(engine::Vec2 drawable_top_left, int frame_w, int frame_h, int drawable_h) const;
};

}  // namespace sdl
