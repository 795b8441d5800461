/*
 * Fills the desktop table with lambdas that capture nothing, so each converts to a plain function
 * pointer, and hands it out through an extern "C" function whose unmangled name can be looked up
 * in a loaded module.
 */
#include "platform/desktop/desktop_backends.hpp"

#include "platform/gl/screenshot.hpp"

namespace desktop {

const Backends& linked_backends() {
    static const Backends table{
        [](engine::World& world, int width, int height, std::string& error) {
            // A raw pointer crosses the table: the caller owns the window until it passes it to
            // `close_window`.
            return sdl::Window::open(world, width, height, error).release();
        },
        [](sdl::Window& window, const sdl::WindowRun& run, std::string& error) { return window.run(run, error); },
        [](sdl::Window* window) { delete window; },
        [](std::string& error) { return gl::OffscreenCapture::create(error).release(); },
        [](gl::OffscreenCapture& capture, const engine::World& world, int width, int height, const std::string& path,
           std::string& error) { return capture.write(world, width, height, path, error); },
        [](gl::OffscreenCapture* capture) { delete capture; },
        [](gl::OffscreenCapture& capture) { return capture.largest_side(); },
    };
    return table;
}

}  // namespace desktop

extern "C" const desktop::Backends* quorlex_desktop_backends() { return &desktop::linked_backends(); }
