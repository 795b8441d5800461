// The web page's backend, on Emscripten's html5.h: a WebGL 2 context on the page's
// canvas drawn by the same renderer as the desktop, the frame loop on the browser's
// animation frames (stopped while the page is hidden), the canvas's mouse, touch and
// keyboard events through the engine's input mapper, and the sound through OpenAL (Web
// Audio). Text is drawn from the fonts the text baker made.
//
// The page's script (page_glue.js) sizes the canvas to the visual viewport and tells the
// page every new size, with the device pixel ratio and the safe-area insets; it turns
// the Android back action into the back key. The canvas's backing store is its CSS size
// times the device pixel ratio; the frame the game sees takes the canvas's shape (at
// the height the game asked for on phones) and fills it. A frame that would draw what
// the canvas shows is not drawn.
#pragma once

#include <memory>
#include <string>

#include "engine/input_mapper.hpp"
#include "platform/gl/renderer.hpp"
#include "platform/gl/window_fit.hpp"
#include "platform/openal/audio_output.hpp"

namespace engine {
class World;
}

namespace web {

struct Insets {
    double left = 0, top = 0, right = 0, bottom = 0;  // CSS pixels
};

class Page {
public:
    // Makes the context on the canvas "#canvas" and the renderer; none with one line in
    // `error` when WebGL 2 or the baked fonts are missing.
    static std::unique_ptr<Page> open(engine::World& world, std::string& error);
    ~Page();
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    // Registers the page's event handlers and runs the frame loop; does not return (the
    // browser calls the loop from then on), so the page and the world must outlive it.
    void run();

    // Called by the page's script.
    void resize(double css_width, double css_height, double pixel_ratio, Insets safe);
    void back_pressed();
    void set_hidden(bool hidden);

    // What the page's handlers feed.
    engine::InputMapper& input() { return input_; }
    engine::World& world() { return world_; }
    const gl::WindowFit& fit() const { return fit_; }
    void context_lost() { lost_ = true; }
    double last_touch_ms = -1e9;  // when the canvas was last touched (browser clock)
    void context_restored();
    void frame_from_loop();

private:
    explicit Page(engine::World& world);
    bool make_renderer(std::string& error);

    engine::World& world_;
    engine::InputMapper input_;
    gl::WindowFit fit_;
    std::unique_ptr<gl::Renderer> renderer_;
    std::unique_ptr<engine::AudioOutput> audio_;
    double last_ = -1;
    bool hidden_ = false;
    bool lost_ = false;
    bool redraw_ = true;  // the canvas must be drawn whatever the frame holds
    bool back_release_ = false;
    bool shown_ = false;  // the first frame has been drawn
    int context_ = 0;
};

}  // namespace web
