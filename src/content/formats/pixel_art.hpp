// Pixel art as text: a palette of one-character keys and sheets of pictures drawn in
// those keys, turned into textures (one atlas per sheet) and sprites.
//
// palette.txt:   KEY #rrggbb[aa] what it is for
// a sheet:       sprite NAME [pivot X Y] [ppu N]
//                followed by the picture's rows, all of one length, up to an empty line
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite.hpp"

namespace qx {

// 20 art pixels a world unit: a 1.2-unit tile is 24 pixels.
inline constexpr float kArtPixelsPerUnit = 20;

struct Palette {
    std::map<char, std::array<uint8_t, 4>> colours;
};

// Errors are "file:line: what is wrong"; a bad line is skipped, the rest still loads.
bool parse_palette(const std::string& text, const std::string& file, Palette& out, std::vector<std::string>& errors);

// One picture of a sheet, in palette keys.
struct Picture {
    std::string name;
    std::string file;
    int line = 0;
    std::vector<std::string> rows;
    engine::Vec2 pivot{0.5f, 0.5f};
    float ppu = kArtPixelsPerUnit;
    bool duplicate = false;  // a second picture of a name in one sheet: reported, not used
    int width() const { return rows.empty() ? 0 : static_cast<int>(rows[0].size()); }
    int height() const { return static_cast<int>(rows.size()); }
};

std::vector<Picture> parse_pictures(const std::string& text, const std::string& file, const Palette& palette,
                                    std::vector<std::string>& errors);

// Packs pictures into one texture (so that sprites of every sheet draw in one batch)
// and returns the sprites by name.
std::map<std::string, engine::SpriteRef> pack_pictures(const std::vector<Picture>& pictures, const Palette& palette,
                                                       const std::string& texture_name);

// A sheet on its own: parse_pictures, then pack_pictures.
std::map<std::string, engine::SpriteRef> parse_sheet(const std::string& text, const std::string& file,
                                                     const Palette& palette, std::vector<std::string>& errors);

}  // namespace qx
