/*
 * Turns SDL events into engine input and switches full screen on F11. The window loop calls
 * begin_frame, sets the fit, passes the frame's events to handle, sets the fit again and
 * publishes. Mouse and finger positions go through from_window, which uses the fit last set, so a
 * fit must be in place before the first pointer event. Keys are translated by game_key, and those
 * without a translation are dropped.
 */
#include "platform/sdl/input_mapper.hpp"

#include <optional>

#include "engine/world.hpp"

namespace sdl {

namespace {

// The game's keys by the symbol SDL reports (the letter on the key in the user's layout).
std::optional<engine::Key> game_key(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return engine::Key::escape;
        case SDLK_F11: return engine::Key::f11;
        case SDLK_SPACE: return engine::Key::space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return engine::Key::enter;
        case SDLK_BACKSPACE: return engine::Key::backspace;
        case SDLK_LEFT: return engine::Key::left;
        case SDLK_RIGHT: return engine::Key::right;
        case SDLK_UP: return engine::Key::up;
        case SDLK_DOWN: return engine::Key::down;
        case SDLK_z: return engine::Key::z;
        case SDLK_r: return engine::Key::r;
        case SDLK_m: return engine::Key::m;
        case SDLK_s: return engine::Key::s;
        case SDLK_h: return engine::Key::h;
        case SDLK_l: return engine::Key::l;
        // + is Shift and = on many layouts; the unshifted key counts too.
        case SDLK_PLUS:
        case SDLK_EQUALS:
        case SDLK_KP_PLUS: return engine::Key::plus;
        case SDLK_MINUS:
        case SDLK_KP_MINUS: return engine::Key::minus;
        default: return std::nullopt;
    }
}

}  // namespace

// The window is borrowed and the world held by reference, so both must outlive this object.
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
            // The engine's numbers differ from SDL's, which count left, middle, right from 1;
            // other buttons, such as the side ones, are passed on as -1.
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
            // Finger positions arrive as fractions of the window, so they are first scaled to the
            // window points from_window takes: in an 800 by 600 window (0.25, 0.5) becomes (200,
            // 300).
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
            const std::optional<engine::Key> key = game_key(e.key.keysym.sym);
            if (!key) break;
            mapper_.key(*key, down, e.key.repeat != 0);
            // A held key sends repeated key-down events. The mapper is told of them, but the
            // switch takes the first press alone, or holding F11 would flip the window back and
            // forth.
            if (*key == engine::Key::f11 && down && !e.key.repeat) {
                // The desktop flag contains the plain full-screen bit, so either kind of full
                // screen gives a nonzero result.
                const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                world_.screen().set_full_screen(!full);
            }
            break;
        }
        default: break;
    }
}

engine::Vec2 InputMapper::from_window(float x, float y) const { return fit_.to_frame({x, y}); }

}  // namespace sdl
