#include "platform/sdl/window.hpp"

#include <SDL.h>
#include <GLES3/gl3.h>

#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/script/script_runner.hpp"
#include "engine/world.hpp"
#include "platform/gl/label_texts.hpp"
#include "platform/gl/renderer.hpp"
#include "platform/gl/screenshot.hpp"
#include "platform/sdl/input_mapper.hpp"
#include "platform/sdl/letterbox.hpp"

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
    world.screen().set_size(dw, dh);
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
    int dw = 0, dh = 0;

    const int64_t max_frames = run.frames ? *run.frames : -1;
    const double max_seconds = run.seconds ? *run.seconds : -1;
    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    WindowEnd end = WindowEnd::closed;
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
        SDL_GL_GetDrawableSize(session.window, &dw, &dh);
        const Letterbox box = Letterbox::fit(world.screen().width(), world.screen().height(), dw, dh);
        input.set_box(box);
        input.begin_frame();
        bool closed = false;
        for (SDL_Event e; SDL_PollEvent(&e);) {
            if (e.type == SDL_QUIT) closed = true;
            input.handle(e);
        }
        if (closed) break;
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

        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, dw, dh);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        renderer.render(world, {box.x, box.y, box.width, box.height});
        SDL_GL_SwapWindow(session.window);
    }
    if (!run.screenshot.empty() &&
        !gl::write_screenshot(world, renderer, world.screen().width(), world.screen().height(), run.screenshot, error))
        return WindowEnd::failed;
    return end;
}

}  // namespace sdl
