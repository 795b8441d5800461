// What one frame draws, as textured quads in world space, sorted back to front.
//
// Building the list reads the World only (no GL): sprites, interface graphics and
// particles, each given its sorting layer, draw order and place in the scene walk.
// Interface graphics take the layer and order of their canvas and keep the order of the
// hierarchy among themselves. When the camera sorts by y, sprites of one layer and order
// are drawn from the highest down.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite.hpp"

namespace engine {
class World;
class TextLabel;
}

namespace gl {

struct Quad {
    engine::Vec2 corner[4];  // world: bottom left, bottom right, top right, top left
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // v0 at the top edge (texture rows from the top)
    engine::Color color;
    const engine::TextureData* texture = nullptr;  // none: plain colour
    const engine::Material* material = nullptr;    // none: the default sprite look
    int layer = 0, order = 0;
    float depth = 0;        // within a layer and order: lower first (-y for sprites when the camera sorts by y)
    uint32_t sequence = 0;  // place in the scene walk, for a stable order
    bool smooth = false;    // text is filtered; pixel art is sampled pixel-exact
    bool opaque = false;    // every pixel it covers is replaced: drawn without blending
};

// Rasterised text for a label at a given screen scale.
struct TextImage {
    std::shared_ptr<const engine::TextureData> texture;  // white-or-coloured glyphs, alpha coverage
    float width_px = 0, height_px = 0;
    bool pixel_exact = false;  // drawn on whole screen pixels, unsmoothed (a pixel face's text)
    float middle_px = 0;       // the row from the top that stands at the middle of the label's rectangle
    float ink_width_px = 0, ink_height_px = 0;  // the extent of the glyphs' pixels
};

class TextSource {
public:
    virtual ~TextSource() = default;
    // `pixels_per_unit`: screen pixels per local unit of the label.
    virtual TextImage text_image(const engine::TextLabel& label, float pixels_per_unit) = 0;
};

struct DrawList {
    std::vector<Quad> quads;
    // Textures the quads point at, kept alive for the frame.
    std::vector<std::shared_ptr<const engine::TextureData>> keep;
    void clear() { quads.clear(); keep.clear(); }
};

// Fills `out` with the main camera's view of the world. `pixels_per_unit` is the
// number of target pixels per world unit (for laying text out at screen resolution).
void build_draw_list(const engine::World& world, float pixels_per_unit, TextSource* text, DrawList& out);

}  // namespace gl
