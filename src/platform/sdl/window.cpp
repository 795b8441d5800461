#include "platform/sdl/window.hpp"

#include <SDL.h>
#include <EGL/egl.h>
#include <GLES3/gl3.h>

#include <cmath>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/script/script_runner.hpp"
#include "engine/world.hpp"
#include "platform/gl/label_texts.hpp"
#include "platform/gl/renderer.hpp"
#include "platform/gl/screenshot.hpp"
#include "platform/gl/window_fit.hpp"
#include "platform/sdl/frame_pacer.hpp"
#include "platform/sdl/input_mapper.hpp"

namespace sdl {

namespace {

struct SdlSession {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    ~SdlSession() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

// The window's size in points and in pixels. The surface GL draws into has the final
// say over the pixels: without a window manager a full-screen request leaves the window
// as it was while SDL reports the screen's size, which would draw the picture too large.
void window_sizes(SDL_Window* window, int& ww, int& wh, int& dw, int& dh) {
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    const EGLDisplay display = eglGetCurrentDisplay();
    const EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
    EGLint sw = 0, sh = 0;
    if (display == EGL_NO_DISPLAY || surface == EGL_NO_SURFACE || !eglQuerySurface(display, surface, EGL_WIDTH, &sw) ||
        !eglQuerySurface(display, surface, EGL_HEIGHT, &sh) || sw <= 0 || sh <= 0 || (sw == dw && sh == dh))
        return;
    // The same points to pixels as SDL counts.
    if (dw > 0 && dh > 0) {
        ww = static_cast<int>(std::lround(static_cast<double>(sw) * ww / dw));
        wh = static_cast<int>(std::lround(static_cast<double>(sh) * wh / dh));
    }
    dw = sw;
    dh = sh;
}

// Frames a second: the display's refresh (60 when it does not say), or the game's own
// target when that is lower.
double frame_rate(SDL_Window* window, const engine::Application& app) {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window);
    double rate = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
                      ? mode.refresh_rate
                      : 60.0;
    if (app.target_frame_rate() > 0 && app.target_frame_rate() < rate) rate = app.target_frame_rate();
    return rate;
}

double seconds_now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

gl::WindowFit current_fit(SDL_Window* window, const engine::Screen& screen) {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    window_sizes(window, ww, wh, dw, dh);
    return screen.resolution_asked() ? gl::fit_window(ww, wh, dw, dh, screen.width(), screen.height())
                                     : gl::fit_window(ww, wh, dw, dh);
}

}  // namespace

struct Window::Parts {
    SdlSession session;
    std::unique_ptr<gl::Renderer> renderer;
};

Window::Window(engine::World& world) : world_(world), parts_(std::make_unique<Parts>()) {}

Window::~Window() {
    // The renderer's GL objects go while the context still exists.
    parts_->renderer.reset();
}

std::unique_ptr<Window> Window::open(engine::World& world, int width, int height, std::string& error) {
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
    const bool asked = wanted && *wanted;
    if (!asked && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
        error = "cannot open a window: no display (run with --headless, or under xvfb-run)";
        return nullptr;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window(world));
    // Without a display SDL falls back to drivers that show nothing; unless one was asked
    // for by name, say that there is nowhere to show the window.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy")) && !asked) {
        error = "cannot open a window: no display (run with --headless, or under xvfb-run)";
        return nullptr;
    }
    SdlSession& session = w->parts_->session;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    session.window = SDL_CreateWindow("Quorlex", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                      SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!session.window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    session.context = SDL_GL_CreateContext(session.window);
    if (!session.context) {
        error = std::string("cannot make an OpenGL ES 3 context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(session.window, session.context);
    if (SDL_GL_SetSwapInterval(1) != 0) SDL_GL_SetSwapInterval(0);
    int dw = width, dh = height;
    SDL_GL_GetDrawableSize(session.window, &dw, &dh);
    if (!world.screen().resolution_asked()) world.screen().set_size(dw, dh);
    world.screen().set_full_screen(false);
    world.app().set_real_time(true);
    try {
        w->parts_->renderer = std::make_unique<gl::Renderer>(std::make_unique<gl::LabelTexts>());
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
    return w;
}

WindowEnd Window::run(const WindowRun& run, std::string& error) {
    engine::World& world = world_;
    SdlSession& session = parts_->session;
    gl::Renderer& renderer = *parts_->renderer;
    InputMapper input(session.window, world);

    const int64_t max_frames = run.frames ? *run.frames : -1;
    const double max_seconds = run.seconds ? *run.seconds : -1;
    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    WindowEnd end = WindowEnd::closed;
    FramePacer pacer(frame_rate(session.window, world.app()));
    bool redraw = true;
    pacer.begin(seconds_now());
    for (int64_t frame = 0;; ++frame) {
        if (max_frames >= 0 && frame >= max_frames) {
            end = WindowEnd::limit;
            break;
        }
        if (max_seconds >= 0 && world.time().time_precise() >= max_seconds) {
            end = WindowEnd::limit;
            break;
        }
        if (world.app().quit_requested()) {
            end = WindowEnd::quit;
            break;
        }
        input.begin_frame();
        input.set_fit(current_fit(session.window, world.screen()));
        bool closed = false;
        for (SDL_Event e; SDL_PollEvent(&e);) {
            if (e.type == SDL_QUIT) closed = true;
            // A window that was covered or changed shows its picture again.
            if (e.type == SDL_WINDOWEVENT) redraw = true;
            input.handle(e);
        }
        if (closed) break;
        // The frame follows the window (after this frame's resize and full-screen events),
        // unless the game asked for a resolution of its own.
        const gl::WindowFit fit = current_fit(session.window, world.screen());
        if (!world.screen().resolution_asked() && fit.frame_width > 0 &&
            (fit.frame_width != world.screen().width() || fit.frame_height != world.screen().height()))
            world.screen().set_size(fit.frame_width, fit.frame_height);
        input.set_fit(fit);
        input.publish();
        if (run.script) {
            if (!run.script->before_frame(world)) {
                end = WindowEnd::script_failed;
                break;
            }
            if (run.script->finished() && max_frames < 0 && max_seconds < 0) {
                end = WindowEnd::script_done;
                break;
            }
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        // A stalled frame (a dragged window, a breakpoint) is not caught up at once.
        const float dt = std::min(0.1f, static_cast<float>(static_cast<double>(now - last) / freq));
        last = now;
        world.step(dt);
        if (run.after_frame) run.after_frame();
        for (const std::string& url : world.app().take_opened_urls()) SDL_OpenURL(url.c_str());

        // A frame that would draw what the window already shows (a still board, a
        // paused screen) is not drawn again: on software GL drawing is most of the cost.
        const bool unchanged = renderer.unchanged(world, fit.viewport);
        if (redraw || !unchanged) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glViewport(0, 0, fit.drawable_width, fit.drawable_height);
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            renderer.render(world, fit.viewport);
            SDL_GL_SwapWindow(session.window);
            redraw = false;
        }
        // The window may have moved to another display, the game may have set its rate.
        if (frame % 60 == 0) pacer.set_rate(frame_rate(session.window, world.app()));
        if (const double wait = pacer.wait_after_frame(seconds_now()); wait > 0)
            std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
    if (!run.screenshot.empty() &&
        !gl::write_screenshot(world, renderer, world.screen().width(), world.screen().height(), run.screenshot, error))
        return WindowEnd::failed;
    return end;
}

}  // namespace sdl
