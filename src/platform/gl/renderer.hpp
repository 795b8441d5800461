// The GLES 3 renderer: draws a World's main-camera view into the bound framebuffer.
//
// Quads from the draw list are drawn in order and batched while texture, filtering and
// material stay the same. Every sprite-like shader reads the material properties
// "_FlashColor" (rgb) and "_FlashMix" (0 normal .. 1 fully that colour). After the view,
// an enabled engine::FullScreenPass on the camera's object covers the frame with its
// material's shader. Uses GLSL ES 3.00 only, so WebGL 2 can share it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gl/draw_list.hpp"

namespace engine {
class World;
class Material;
}

namespace gl {

struct Viewport {
    int x = 0, y = 0, width = 0, height = 0;  // target pixels, origin bottom left
};

struct FrameStats {
    int quads = 0;
    int draw_calls = 0;
};

class Renderer {
public:
    // Needs a current GLES 3 context; `text` may be none (labels are then not drawn).
    explicit Renderer(std::unique_ptr<TextSource> text);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears the viewport to the camera's background (black without a camera) and draws.
    void render(const engine::World& world, Viewport vp);
    // Whether rendering the world into `vp` now would draw exactly what the last render
    // drew (nothing moved, changed its colour, picture or look): a window may then keep
    // the picture it shows.
    bool unchanged(const engine::World& world, Viewport vp);
    const FrameStats& stats() const { return stats_; }

private:
    struct Program;
    struct Texture {
        unsigned id = 0;
        uint64_t version = 0;
        bool smooth = false;
        int64_t last_used = 0;
        std::shared_ptr<const engine::TextureData> keep;
    };

    Program& program(const std::string& shader);
    unsigned texture_for(const engine::TextureData* data, bool smooth);
    void apply_material(Program& p, const engine::Material* m);
    void flush(size_t first, size_t count, const engine::TextureData* tex, bool smooth, const engine::Material* m);
    void draw_full_screen(const engine::Material& m, float width, float height);
    void evict_unused();
    // What the frame would draw, as one number: the draw list with the looks and
    // picture versions it points at, the view, the background and the full-screen pass.
    uint64_t signature(const engine::World& world, Viewport vp) const;

    std::unique_ptr<TextSource> text_;
    std::map<std::string, std::unique_ptr<Program>> programs_;
    std::unordered_map<const engine::TextureData*, Texture> textures_;
    unsigned white_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0, fullscreen_vao_ = 0;
    size_t index_capacity_ = 0;
    DrawList list_;
    std::vector<float> vertices_;
    FrameStats stats_;
    int64_t frame_ = 0;
    uint64_t drawn_signature_ = 0;
    float view_scale_[2] = {1, 1}, view_offset_[2] = {0, 0};
    float target_size_[2] = {1, 1};
};

}  // namespace gl
