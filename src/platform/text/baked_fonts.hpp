// Fonts baked at build time for a page that carries no font library: the face each
// character takes, each face's height, every run of characters the game shows already
// shaped, and the coverage of every glyph those runs use, all at one reference size.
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

struct BakedFonts {
    int reference_px = 48;
    std::vector<FaceMetrics> faces;            // at reference_px
    std::map<std::pair<char32_t, bool>, uint16_t> face_of;  // (character, bold) -> face
    // (face, bold, characters) -> glyphs at reference_px
    std::map<std::tuple<uint16_t, bool, std::u32string>, std::vector<RunGlyph>> runs;
    // (face, glyph, bold) -> coverage at reference_px
    std::map<std::tuple<uint16_t, unsigned, bool>, GlyphCoverage> glyphs;

    std::vector<uint8_t> encode() const;
    // False with `error` set when the bytes are not a whole baked file.
    static bool decode(const std::vector<uint8_t>& bytes, BakedFonts& out, std::string& error);
};

}  // namespace text
