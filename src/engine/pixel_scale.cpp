#include "engine/pixel_scale.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

float whole_pixel_half_height(float half_height, int screen_height, float art_pixels_per_unit) {
    if (art_pixels_per_unit <= 0 || half_height <= 0 || screen_height <= 0) return half_height;
    const float per_art_pixel = static_cast<float>(screen_height) / (2 * half_height * art_pixels_per_unit);
    // A scale a rounding error short of a whole number is that number.
    const float whole = std::floor(per_art_pixel + 1e-4f);
    if (whole < 1 || whole < 0.75f * per_art_pixel) return half_height;
    return std::max(half_height, static_cast<float>(screen_height) / (2 * whole * art_pixels_per_unit));
}

}  // namespace engine
