/*
 * Draws a world into an off-screen target and hands the pixels back as bytes or writes them as a
 * PNG. An OffscreenCapture owns a context and a renderer whose GL objects live in it, so its
 * drawing calls make that context current first. The free write_screenshot leaves that to its
 * caller.
 */
#include "platform/gl/screenshot.hpp"

#include <stdexcept>

#include "platform/gl/label_texts.hpp"
#include "platform/gl/offscreen_context.hpp"
#include "platform/gl/png_file.hpp"
#include "platform/gl/render_target.hpp"
#include "platform/gl/renderer.hpp"

namespace gl {

bool write_screenshot(const engine::World& world, Renderer& renderer, int width, int height, const std::string& path,
                      std::string& error) {
    // An exception from the target, the renderer or the PNG writer ends here as the one line in
    // `error`.
    try {
        RenderTarget target(width, height);
        target.bind();
        renderer.render(world, target.viewport());
        return write_png(path, width, height, target.read_pixels(), error);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

std::unique_ptr<OffscreenCapture> OffscreenCapture::create(std::string& error) {
    auto context = OffscreenContext::create(error);
    if (!context) return nullptr;
    std::unique_ptr<OffscreenCapture> out(new OffscreenCapture());
    out->context_ = std::move(context);
    // The renderer's constructor needs a GLES context, so the context is created before it.
    out->renderer_ = std::make_unique<Renderer>(std::make_unique<LabelTexts>());
    return out;
}

OffscreenCapture::~OffscreenCapture() {
    renderer_.reset();  // its GL objects go while the context is current
}

int OffscreenCapture::largest_side() {
    context_->make_current();
    return largest_frame_side();
}

bool OffscreenCapture::write(const engine::World& world, int width, int height, const std::string& path,
                             std::string& error) {
    context_->make_current();
    return write_screenshot(world, *renderer_, width, height, path, error);
}

// Unlike write(), this has no `error` to fill: an exception from the target or the renderer
// reaches the caller.
std::vector<uint8_t> OffscreenCapture::pixels(const engine::World& world, int width, int height) {
    context_->make_current();
    RenderTarget target(width, height);
    target.bind();
    renderer_->render(world, target.viewport());
    return target.read_pixels();
}

}  // namespace gl
