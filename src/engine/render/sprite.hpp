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
    Vec2 world_size() const { return {rect.width / pixels_per_unit, rect.height / pixels_per_unit}; }
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace engine
