// How a frame looks to a viewer without colour (grey) or with one of the three common
// colour-vision deficiencies, for checking that nothing is told by colour alone. The
// deficiencies are simulated at full severity with the usual matrices (Machado, Oliveira
// and Fernandes 2009) on linear RGB; grey is each pixel's relative luminance.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class Vision { grey, protanopia, deuteranopia, tritanopia };

inline constexpr std::array<Vision, 4> kVisions = {Vision::grey, Vision::protanopia, Vision::deuteranopia,
                                                   Vision::tritanopia};

// "grey", "protanopia", "deuteranopia", "tritanopia".
const char* vision_name(Vision v);
std::optional<Vision> vision_named(std::string_view name);

struct Rgb8 {
    uint8_t r = 0, g = 0, b = 0;
};

Rgb8 simulate(Rgb8 c, Vision v);
// Simulates every pixel of RGBA pixels in place; alpha is kept.
void simulate(std::vector<uint8_t>& rgba, Vision v);
// CIE L* (0 black to 100 white) of an sRGB colour.
float lightness(Rgb8 c);

}  // namespace engine
