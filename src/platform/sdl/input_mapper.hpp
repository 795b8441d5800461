// SDL events of one window fed to the engine's input mapper, in frame pixels: the mouse,
// fingers (SDL's touch-synthesised mouse events are left out, so one tap is one tap),
// Escape and the Android back key as the back key, F11 to full screen, and the game's
// other keys (engine/input.hpp) by the letter or name on the key.
#pragma once

#include <SDL.h>

#include "engine/input_mapper.hpp"
#include "platform/gl/window_fit.hpp"

namespace engine {
class World;
}

namespace sdl {

class InputMapper {
public:
    InputMapper(SDL_Window* w, engine::World& world);

    void begin_frame() { mapper_.begin_frame(); }
    // Where the frame stands in the window this frame.
    void set_fit(const gl::WindowFit& fit) { fit_ = fit; }
    void handle(const SDL_Event& e);
    void publish() { mapper_.publish(); }

private:
    // Window points (origin top left) to frame pixels (origin bottom left).
    engine::Vec2 from_window(float x, float y) const;

    SDL_Window* window_;
    engine::World& world_;
    engine::InputMapper mapper_;
    gl::WindowFit fit_;
};

}  // namespace sdl
