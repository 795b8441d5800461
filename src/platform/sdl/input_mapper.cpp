#include "platform/sdl/input_mapper.hpp"

#include "engine/world.hpp"

namespace sdl {

InputMapper::InputMapper(SDL_Window* w, engine::World& world) : window_(w), world_(world), mapper_(world.input()) {}

void InputMapper::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            mapper_.pointer_moved(from_window(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const int b = e.button.button == SDL_BUTTON_LEFT     ? 0
                          : e.button.button == SDL_BUTTON_RIGHT  ? 1
                          : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                 : -1;
            mapper_.button(b, e.type == SDL_MOUSEBUTTONDOWN,
                           from_window(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int ww = 0, wh = 0;
            SDL_GetWindowSize(window_, &ww, &wh);
            const engine::FingerEvent ev = e.type == SDL_FINGERDOWN ? engine::FingerEvent::down
                                           : e.type == SDL_FINGERUP ? engine::FingerEvent::up
                                                                    : engine::FingerEvent::move;
            mapper_.finger(static_cast<int64_t>(e.tfinger.fingerId), ev,
                           from_window(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh)),
                           e.tfinger.pressure);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                mapper_.key(engine::Key::escape, down, e.key.repeat != 0);
            } else if (e.key.keysym.sym == SDLK_F11) {
                mapper_.key(engine::Key::f11, down, e.key.repeat != 0);
                if (down && !e.key.repeat) {
                    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                    world_.screen().set_full_screen(!full);
                }
            }
            break;
        }
        default: break;
    }
}

engine::Vec2 InputMapper::from_window(float x, float y) const { return fit_.to_frame({x, y}); }

}  // namespace sdl
