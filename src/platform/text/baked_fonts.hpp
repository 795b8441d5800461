// Fonts baked at build time for a page that carries no font library: the face each
// character takes (at sizes the chain's pixel face draws at, and below them), the line
// faces, each face's height, every run of characters the game shows already shaped, and
// the coverage of every glyph those runs use, each face at its own reference size (a
// pixel face at its grid, an outline face at one size for all).
// The text baker writes it with the desktop's FreeType and HarfBuzz code; BakedShaper
// reads it. Characters are those of the Basic Multilingual Plane, which every language
// of the game keeps to.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/text/glyph_shaper.hpp"

namespace text {

struct BakedFace {
    FaceMetrics metrics;    // at reference_px
    int reference_px = 48;  // what its runs and glyphs are baked at
    int pixel_grid = 0;     // a pixel face's grid (its reference size), 0 for an outline face
};

struct BakedFonts {
    static constexpr uint16_t kNoFace = 0xFFFF;
    std::vector<BakedFace> faces;
    // The grid of the chain's first face (0 when it is an outline face): below what it
    // fits, characters take outline faces only.
    int chain_grid = 0;
    // The line face where the chain's pixel face draws, and where it does not.
    uint16_t line_face = kNoFace, line_face_small = kNoFace;
    // (character, bold, outline faces only) -> face
    std::map<std::tuple<char32_t, bool, bool>, uint16_t> face_of;
    // (face, bold, characters) -> glyphs at the face's reference_px
    std::map<std::tuple<uint16_t, bool, std::u32string>, std::vector<RunGlyph>> runs;
    // (face, glyph, bold) -> coverage at the face's reference_px
    std::map<std::tuple<uint16_t, unsigned, bool>, GlyphCoverage> glyphs;

    std::vector<uint8_t> encode() const;
    // False with `error` set when the bytes are not a whole baked file.
    static bool decode(const std::vector<uint8_t>& bytes, BakedFonts& out, std::string& error);
};

}  // namespace text
