// Pictures: textures made by the game from its own pixel art, and sprites that cut a
// rectangle out of a texture.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.hpp"

namespace engine {

struct TextureData {
    std::string name;
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4, rows from the top
    uint64_t version = 1;       // bumped when the pixels change
};

struct Sprite {
    std::string name;
    std::shared_ptr<const TextureData> texture;
    Rect rect;                    // pixels within the texture, origin top left
    Vec2 pivot{0.5f, 0.5f};       // 0..1 within the rectangle, origin bottom left
    float pixels_per_unit = 100;
    // What the picture's pixels spare the renderer (see measure_pixels): rows at its top
    // and bottom with nothing in them, and whether every pixel covers what is behind it.
    int clear_rows_top = 0, clear_rows_bottom = 0;
    bool opaque = false;
    Vec2 world_size() const { return {rect.width / pixels_per_unit, rect.height / pixels_per_unit}; }
};

// Fills in the sprite's clear rows and opacity from its texture's pixels.
void measure_pixels(Sprite& sprite);

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace engine
