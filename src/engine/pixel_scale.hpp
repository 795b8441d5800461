// Whole-number scaling of pixel art: every art pixel on screen the same whole number of
// screen pixels, so that no row or column of the art is drawn wider than the others.
#pragma once

namespace engine {

// The half-height (world units) to give an orthographic camera that should show at
// least `half_height` above and below its centre on a screen `screen_height` pixels
// high, with `art_pixels_per_unit` art pixels to a world unit: the smallest half-height
// not below `half_height` at which an art pixel is a whole number of screen pixels. When
// that would shrink the picture below three quarters of its size (on small screens,
// where the whole number is 1 or 2), or when `art_pixels_per_unit` is 0, `half_height`
// itself.
float whole_pixel_half_height(float half_height, int screen_height, float art_pixels_per_unit);

}  // namespace engine
