/*
 * Wraps a framebuffer with one colour renderbuffer, to draw a frame into and copy it back to
 * memory. Every GL call here works on the current context, so the one that made the object must be
 * current through its use and destruction. Construction and reading back both leave this
 * framebuffer bound.
 */
#include "platform/gl/render_target.hpp"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace gl {

// The tightest of three limits: a renderbuffer limit of 16384 with viewports up to 8192x8192 gives
// 8192.
int largest_frame_side() {
    GLint renderbuffer = 0, viewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    return std::min({renderbuffer, viewport[0], viewport[1]});
}

RenderTarget::RenderTarget(int width, int height) : width_(width), height_(height) {
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("cannot make an off-screen frame of " + std::to_string(width) + "x" +
                                 std::to_string(height));
}

RenderTarget::~RenderTarget() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &colour_);
}

void RenderTarget::bind() { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_); }

std::vector<uint8_t> RenderTarget::read_pixels() {
    bind();
    const size_t row = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> bottom_first(row * height_), out(row * height_);
    // Rows are packed without padding, whatever alignment was set before.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottom_first.data());
    // GL returns the bottom row first, so rows are copied in reverse: at height 3, output row 0
    // comes from row 2.
    for (int y = 0; y < height_; ++y)
        std::memcpy(out.data() + row * y, bottom_first.data() + row * (height_ - 1 - y), row);
    return out;
}

}  // namespace gl
