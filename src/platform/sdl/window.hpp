// The desktop backend: an SDL2 window with an OpenGL ES 3 context (vsync, high-DPI
// aware, resizable, F11 toggles full screen) that runs the frame loop in real time.
//
// The frame the game sees (engine::Screen) takes the window's drawable size and follows
// every resize and full-screen change, so the game's view refits and fills the window;
// pointer and touch positions are mapped into the frame's pixels (gl::WindowFit). Escape
// is the back key; closing the window ends the run.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class World;
class ScriptRunner;
}  // namespace engine

namespace sdl {

struct WindowRun {
    std::optional<int64_t> frames;      // stop after this many frames
    std::optional<double> seconds;      // or after this much game time
    engine::ScriptRunner* script = nullptr;
    std::string screenshot;             // a PNG of the last frame, when set
    std::function<void()> after_frame;  // runs after every frame (e.g. the sound output)
};

enum class WindowEnd { closed, quit, limit, script_done, script_failed, failed };

class Window {
public:
    // Opens the window and its context and gives the world's screen the frame's size, so
    // that scenes loaded afterwards fit themselves to it. None, with one line in `error`,
    // when no window or context can be made.
    static std::unique_ptr<Window> open(engine::World& world, int width, int height, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Runs until the window closes, the game quits, a limit is reached or the script
    // ends; `failed` with one line in `error` when the screenshot cannot be written.
    WindowEnd run(const WindowRun& run, std::string& error);

private:
    struct Parts;
    explicit Window(engine::World& world);
    engine::World& world_;
    std::unique_ptr<Parts> parts_;
};

}  // namespace sdl
