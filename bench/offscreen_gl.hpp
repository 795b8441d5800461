#pragma once

#include <memory>
#include <string>

#include "platform/gl/label_texts.hpp"
#include "platform/gl/offscreen_context.hpp"
#include "platform/gl/render_target.hpp"
#include "platform/gl/renderer.hpp"

// An off-screen OpenGL ES context with a renderer and a frame to draw into; `context` is
// empty (and `error` says why) where no OpenGL ES is available.
struct OffscreenGl {
    std::unique_ptr<gl::OffscreenContext> context;
    std::unique_ptr<gl::Renderer> renderer;
    std::unique_ptr<gl::RenderTarget> target;
    std::string error;

    OffscreenGl(int width, int height) {
        context = gl::OffscreenContext::create(error);
        if (!context) return;
        renderer = std::make_unique<gl::Renderer>(std::make_unique<gl::LabelTexts>());
        target = std::make_unique<gl::RenderTarget>(width, height);
    }
};
