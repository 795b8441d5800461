/*
 * Recolours pixels as another viewer would see them: sRGB bytes are made linear, mixed by a matrix
 * or reduced to luminance, then encoded back. The mixing must happen on linear values, so each
 * path goes through `ToLinear` first.
 */
#include "engine/render/colour_vision.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

using Matrix = std::array<std::array<float, 3>, 3>;

// Full-severity simulations on linear RGB (Machado, Oliveira and Fernandes 2009).
constexpr Matrix kProtanopia = {{{0.152286f, 1.052583f, -0.204868f},
                                 {0.114503f, 0.786281f, 0.099216f},
                                 {-0.003882f, -0.048116f, 1.051998f}}};
// Each row of these matrices sums to about 1, so greys stay grey.
constexpr Matrix kDeuteranopia = {{{0.367322f, 0.860646f, -0.227968f},
                                   {0.280085f, 0.672501f, 0.047413f},
                                   {-0.011820f, 0.042940f, 0.968881f}}};
constexpr Matrix kTritanopia = {{{1.255528f, -0.076749f, -0.178779f},
                                 {-0.078411f, 0.930809f, 0.147602f},
                                 {0.004733f, 0.691367f, 0.303900f}}};

float ToLinear(uint8_t v) {
    const float c = static_cast<float>(v) / 255.0f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

uint8_t ToSrgb(float c) {
    // The matrices can leave the range: pure red under tritanopia gives red 1.256 and green
    // -0.078, which would not fit a byte.
    c = std::clamp(c, 0.0f, 1.0f);
    const float s = c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
    return static_cast<uint8_t>(std::lround(s * 255.0f));
}

float Luminance(float r, float g, float b) { return 0.2126f * r + 0.7152f * g + 0.0722f * b; }

}  // namespace

const char* vision_name(Vision v) {
    switch (v) {
        case Vision::grey: return "grey";
        case Vision::protanopia: return "protanopia";
        case Vision::deuteranopia: return "deuteranopia";
        case Vision::tritanopia: return "tritanopia";
    }
    // Reached only by a value outside the enum.
    return "";
}

std::optional<Vision> vision_named(std::string_view name) {
    // Searching through `vision_name` keeps both directions in step; the match is exact, and a
    // vision absent from `kVisions` is not found.
    for (Vision v : kVisions) {
        if (name == vision_name(v)) return v;
    }
    return std::nullopt;
}

Rgb8 simulate(Rgb8 c, Vision v) {
    const float r = ToLinear(c.r), g = ToLinear(c.g), b = ToLinear(c.b);
    if (v == Vision::grey) {
        const uint8_t y = ToSrgb(Luminance(r, g, b));
        return {y, y, y};
    }
    // Grey has already returned, so the last branch means tritanopia; a new enumerator would land
    // there as well.
    const Matrix& m = v == Vision::protanopia ? kProtanopia : v == Vision::deuteranopia ? kDeuteranopia : kTritanopia;
    return {ToSrgb(m[0][0] * r + m[0][1] * g + m[0][2] * b), ToSrgb(m[1][0] * r + m[1][1] * g + m[1][2] * b),
            ToSrgb(m[2][0] * r + m[2][1] * g + m[2][2] * b)};
}

void simulate(std::vector<uint8_t>& rgba, Vision v) {
    // The bound leaves an incomplete pixel at the end untouched.
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const Rgb8 s = simulate(Rgb8{rgba[i], rgba[i + 1], rgba[i + 2]}, v);
        rgba[i] = s.r;
        rgba[i + 1] = s.g;
        rgba[i + 2] = s.b;
    }
}

float lightness(Rgb8 c) {
    const float y = Luminance(ToLinear(c.r), ToLinear(c.g), ToLinear(c.b));
    // Dark colours use a straight line instead of the cube root. White has y = 1, giving 116 - 16
    // = 100; black gives f = 16/116, hence 0.
    const float f = y > 216.0f / 24389.0f ? std::cbrt(y) : (24389.0f / 27.0f * y + 16) / 116;
    return 116 * f - 16;
}

}  // namespace engine
