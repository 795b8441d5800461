// Screenshots: one frame of a world rendered off-screen at a given size, written as PNG.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace gl {

class Renderer;
class OffscreenContext;

// Draws the world into a frame of width x height and writes it to `path`. Needs a
// current context; returns false with one line in `error`.
bool write_screenshot(const engine::World& world, Renderer& renderer, int width, int height, const std::string& path,
                      std::string& error);

// An off-screen context with its own renderer, for screenshots of windowless runs.
class OffscreenCapture {
public:
    // None, with one line in `error`, when no OpenGL ES is available.
    static std::unique_ptr<OffscreenCapture> create(std::string& error);
    ~OffscreenCapture();
    bool write(const engine::World& world, int width, int height, const std::string& path, std::string& error);
    // The world drawn into a frame of width x height: RGBA, the top row first.
    std::vector<uint8_t> pixels(const engine::World& world, int width, int height);
    // The longest side of a frame this context draws.
    int largest_side();
    Renderer& renderer() { return *renderer_; }

private:
    OffscreenCapture() = default;
    std::unique_ptr<OffscreenContext> context_;
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace gl
