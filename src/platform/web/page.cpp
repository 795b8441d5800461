/*
 * Runs the game in a browser: it opens a WebGL 2 context on the canvas, builds the renderer from
 * the baked fonts, and steps and draws the world from the browser's main loop. The page's script
 * and its events call in between frames to resize, hide, go back or restore the context; these
 * calls mostly leave flags that the next frame acts on. Drawing is skipped when nothing has
 * changed, so whatever spoils the canvas must set redraw_. The order is open, then run, and the
 * Page must outlive the loop, which holds a bare pointer to it.
 */
#include "platform/web/page.hpp"

#include <GLES3/gl3.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/debug.hpp"
#include "engine/world.hpp"
#include "platform/gl/label_texts.hpp"
#include "platform/text/baked_shaper.hpp"
#include "platform/web/page_events.hpp"

namespace web {

namespace {

constexpr const char* kCanvas = "#canvas";

// Does not return null: a failed decode gives a shaper without fonts that carries the error, and
// make_renderer asks it before going on.
std::unique_ptr<text::BakedShaper> baked_fonts() {
    std::ifstream in(QUORLEX_CONTENT_DIR "/fonts.bin", std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    text::BakedFonts fonts;
    std::string error;
    if (!text::BakedFonts::decode(bytes, fonts, error)) return std::make_unique<text::BakedShaper>(text::BakedFonts{}, error);
    return std::make_unique<text::BakedShaper>(std::move(fonts));
}

void loop(void* page) { static_cast<Page*>(page)->frame_from_loop(); }

}  // namespace

Page::Page(engine::World& world) : world_(world), input_(world.input()) {}

Page::~Page() {
    // The renderer goes first, while the context its GL objects belong to still exists.
    renderer_.reset();
    if (context_) emscripten_webgl_destroy_context(context_);
}

// Needs the page's context to be current. Exceptions become an error text, so that open and
// context_restored handle every reported failure alike.
bool Page::make_renderer(std::string& error) {
    auto fonts = baked_fonts();
    if (!fonts->ok()) {
        error = "the page's fonts cannot be read: " + fonts->error();
        return false;
    }
    try {
        renderer_ = std::make_unique<gl::Renderer>(std::make_unique<gl::LabelTexts>(std::move(fonts)));
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

std::unique_ptr<Page> Page::open(engine::World& world, std::string& error) {
    std::unique_ptr<Page> page(new Page(world));
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.alpha = false;
    attrs.depth = false;
    attrs.stencil = false;
    attrs.antialias = false;
    attrs.premultipliedAlpha = false;
    page->context_ = emscripten_webgl_create_context(kCanvas, &attrs);
    if (page->context_ <= 0) {
        error = "this browser has no WebGL 2";
        return nullptr;
    }
    emscripten_webgl_make_context_current(page->context_);
    if (!page->make_renderer(error)) return nullptr;
    // The browser's request for reduced motion makes calm motion the game's default.
    world.app().set_prefers_reduced_motion(
        EM_ASM_INT({ return window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0; }) != 0);
    // Sound is optional: without a device audio_ stays null, the page still opens, and each frame
    // checks for it.
    std::string warning;
    page->audio_ = engine::open_audio_device(warning);
    if (!page->audio_ && !warning.empty()) engine::Debug::LogWarning(warning);
    // The page's script sizes the canvas now, so that the first scene fits itself to it,
    // and on every change; it reports the back action from here on.
    EM_ASM({ Module['qxPageReady']($0); }, page.get());
    return page;
}

void Page::resize(double css_w, double css_h, double ratio, Insets safe) {
    if (css_w <= 0 || css_h <= 0) return;
    ratio = std::clamp(ratio, 0.5, 4.0);
    // The canvas is sized in device pixels while the page measures in CSS pixels: 400 by 800 at a
    // ratio of 2 makes 800 by 1600. The clamp limits a ratio of 5 to 4, and a tiny page still gets
    // one pixel.
    const int w = std::max(1, static_cast<int>(std::lround(css_w * ratio)));
    const int h = std::max(1, static_cast<int>(std::lround(css_h * ratio)));
    emscripten_set_canvas_element_size(kCanvas, w, h);
    redraw_ = true;  // a resized canvas is blank
    engine::Screen& screen = world_.screen();
    // Must come before fit_window, which takes the screen size chosen here.
    screen.fit_to_drawable(w, h);
    fit_ = gl::fit_window(static_cast<int>(std::lround(css_w)), static_cast<int>(std::lround(css_h)), w, h,
                          screen.width(), screen.height());
    // The safe area in frame pixels (origin bottom left).
    const engine::Vec2 a = fit_.to_frame({static_cast<float>(safe.left), static_cast<float>(css_h - safe.bottom)});
    // CSS rows count downwards and frame rows upwards, so the corner a is taken from the bottom
    // inset and b from the top one. With a page 800 high and a bottom inset of 34, a comes from
    // CSS row 766.
    const engine::Vec2 b = fit_.to_frame({static_cast<float>(css_w - safe.right), static_cast<float>(safe.top)});
    if (safe.left > 0 || safe.top > 0 || safe.right > 0 || safe.bottom > 0)
        screen.set_safe_area({std::max(0.0f, a.x), std::max(0.0f, a.y), b.x - a.x, b.y - a.y});
    screen.set_full_screen(true);
}

// The press goes in at once, but frame_from_loop sends the release after its step, so that a step
// runs between the two.
void Page::back_pressed() {
    input_.key(engine::Key::escape, true, false);
    back_release_ = true;
}

void Page::set_hidden(bool hidden) {
    // A repeated report is ignored, so pausing and resuming the loop stay paired.
    if (hidden == hidden_) return;
    hidden_ = hidden;
    if (hidden) {
        emscripten_pause_main_loop();
    } else {
        last_ = -1;  // the time away is not played
        emscripten_resume_main_loop();
    }
}

void Page::context_restored() {
    std::string error;
    // What the old renderer made was lost with the old context, so a new one is built from the
    // fonts up. lost_ is cleared only once that has worked, which keeps frames from drawing before
    // then.
    renderer_.reset();
    if (!make_renderer(error)) {
        engine::Debug::LogException("the drawing context came back but cannot be used: " + error);
        EM_ASM(location.reload());
        return;
    }
    lost_ = false;
    redraw_ = true;
}

void Page::run() {
    register_page_events(*this);
    // A rate of 0 follows the browser's animation frames. The last argument makes this call not
    // return, so the events have to be registered before it.
    emscripten_set_main_loop_arg(loop, this, 0, true);
}

void Page::frame_from_loop() {
    const double now = emscripten_get_now() / 1000.0;
    // A stalled frame (a busy page, a debugger) is not caught up at once.
    const float dt = last_ < 0 ? engine::World::kHeadlessFrame : static_cast<float>(std::min(0.1, now - last_));
    // A negative last_ means there is no earlier frame to measure from, and a fixed step is used;
    // otherwise a stall of 2 seconds plays as 0.1.
    last_ = now;
    input_.publish();
    world_.step(dt);
    if (audio_) audio_->update(world_);
    for (const std::string& url : world_.app().take_opened_urls())
        EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
    // A frame that would draw what the canvas already shows (a still board, a paused
    // screen) is not drawn: the browser goes on showing the canvas as it was last drawn.
    if (!lost_ && renderer_ && (redraw_ || !renderer_->unchanged(world_, fit_.viewport))) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, fit_.drawable_width, fit_.drawable_height);
        glClearColor(0, 0, 0, 1);
        // The clear covers the whole canvas, so what lies outside the frame's viewport is black.
        glClear(GL_COLOR_BUFFER_BIT);
        renderer_->render(world_, fit_.viewport);
        // Cleared only after a real draw, so a redraw asked for while the context is lost is still
        // due when it returns.
        redraw_ = false;
    }
    if (!shown_) {
        // The event is sent once, at the end of the first pass through the loop.
        shown_ = true;
        EM_ASM({ window.dispatchEvent(new Event('quorlex-first-frame')); });
    }
    input_.begin_frame();
    if (back_release_) {
        input_.key(engine::Key::escape, false, false);
        back_release_ = false;
    }
}

}  // namespace web
