// When and at what size a pixel face draws, for every font source alike: only at whole
// multiples of its grid (the nearest one, at least one), and not below three quarters of
// its grid, where it would be drawn too large. A grid of 0 is an outline face, drawn at
// any size.
#pragma once

#include <algorithm>
#include <cmath>

namespace text {

inline bool pixel_face_fits(int grid, int px) { return !grid || px * 4 >= grid * 3; }

inline int pixel_face_size(int grid, int px) {
    if (!grid) return px;
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(px) / static_cast<float>(grid)))) * grid;
}

}  // namespace text
