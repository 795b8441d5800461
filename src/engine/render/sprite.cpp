/*
 * Scans the alpha bytes inside a sprite's rectangle to find the empty rows at its top and bottom
 * and whether every pixel is solid. The results are reset first, so each early return leaves zero
 * rows and not opaque.
 */
#include "engine/render/sprite.hpp"

#include <algorithm>

namespace engine {

void measure_pixels(Sprite& sprite) {
    sprite.clear_rows_top = sprite.clear_rows_bottom = 0;
    sprite.opaque = false;
    const TextureData* t = sprite.texture.get();
    if (!t) return;
    const int x0 = std::max(0, static_cast<int>(sprite.rect.x)), y0 = std::max(0, static_cast<int>(sprite.rect.y));
    const int x1 = std::min(t->width, static_cast<int>(sprite.rect.x + sprite.rect.width));
    const int y1 = std::min(t->height, static_cast<int>(sprite.rect.y + sprite.rect.height));
    if (x0 >= x1 || y0 >= y1 || t->rgba.size() < static_cast<size_t>(t->width) * t->height * 4) return;
    const auto alpha = [&](int x, int y) { return t->rgba[(static_cast<size_t>(y) * t->width + x) * 4 + 3]; };
    const auto row_clear = [&](int y) {
        for (int x = x0; x < x1; ++x)
            if (alpha(x, y) != 0) return false;
        return true;
    };
    // Shrinks a half-open row span from both ends. With rows 0 to 9, of which 0, 1 and 9 are
    // clear, it ends at top 2, bottom 9: two clear rows above, one below.
    int top = y0, bottom = y1;
    while (top < bottom && row_clear(top)) ++top;
    while (bottom > top && row_clear(bottom - 1)) --bottom;
    if (top == bottom) return;  // nothing in it: drawn as it is
    sprite.clear_rows_top = top - y0;
    sprite.clear_rows_bottom = y1 - bottom;
    bool opaque = sprite.clear_rows_top == 0 && sprite.clear_rows_bottom == 0;
    for (int y = y0; y < y1 && opaque; ++y)
        for (int x = x0; x < x1 && opaque; ++x) opaque = alpha(x, y) == 255;
    sprite.opaque = opaque;
}

}  // namespace engine
