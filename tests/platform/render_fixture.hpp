// A small off-screen frame with a camera, for checking what the renderer puts where.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/world.hpp"
#include "platform/gl/label_texts.hpp"
#include "platform/gl/offscreen_context.hpp"
#include "platform/gl/render_target.hpp"
#include "platform/gl/renderer.hpp"

struct Rgba {
    int r, g, b, a;
    bool operator==(const Rgba&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

// A texture of one colour.
std::shared_ptr<engine::TextureData> solid_texture(int w, int h, Rgba c);
// A sprite showing the whole of `tex`, `ppu` texture pixels per world unit.
engine::SpriteRef whole_sprite(std::shared_ptr<const engine::TextureData> tex, float ppu);

class RenderTest : public ::testing::Test {
protected:
    // 320 x 180 pixels; the camera shows 6 units of height around (0, 0): 30 px a unit.
    static constexpr int kWidth = 320, kHeight = 180;

    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    engine::SpriteRenderer& add_sprite(engine::Vec3 pos, Rgba colour, float size_units = 1,
                                       const std::string& layer = "Default", int order = 0);
    // Renders a frame and keeps its pixels.
    void render();
    // The pixel at a frame position (origin bottom left, as the camera counts).
    Rgba at(int x, int y) const;
    Rgba at_world(engine::Vec2 p) const;

    std::unique_ptr<engine::World> world;
    engine::Camera* camera = nullptr;
    std::vector<uint8_t> pixels;
    static inline std::unique_ptr<gl::OffscreenContext> context;
    static inline std::unique_ptr<gl::Renderer> renderer;
    static inline std::unique_ptr<gl::RenderTarget> target;
    static inline std::string context_error;
};

inline constexpr Rgba kBackground{20, 40, 60, 255};
