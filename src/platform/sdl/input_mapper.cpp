#include "platform/sdl/input_mapper.hpp"

#include <optional>
#include <vector>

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
        default: return std::nullopt;
    }
}

}  // namespace

void InputMapper::begin_frame() {
    // Touches that ended last frame are gone; the others stand still until moved.
    std::erase_if(touches_, [](const auto& kv) {
        return kv.second.phase == engine::TouchPhase::ended || kv.second.phase == engine::TouchPhase::canceled;
    });
    for (auto& [_, t] : touches_) t.phase = engine::TouchPhase::stationary;
    for (SDL_FingerID id : end_next_) {
        if (auto it = touches_.find(id); it != touches_.end()) it->second.phase = engine::TouchPhase::ended;
    }
    end_next_.clear();
    for (int b = 0; b < engine::Input::kButtons; ++b) {
        if (release_next_[b]) world_.input().set_button(b, false);
        release_next_[b] = pressed_[b] = false;
    }
}

void InputMapper::press(int b, bool down) {
    if (down) {
        pressed_[b] = true;
        release_next_[b] = false;
        world_.input().set_button(b, true);
    } else if (pressed_[b]) {
        release_next_[b] = true;  // pressed in this frame: the release waits for the next
    } else {
        world_.input().set_button(b, false);
    }
}

void InputMapper::handle(const SDL_Event& e) {
    engine::Input& in = world_.input();
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            in.set_pointer_position(from_window(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const int b = e.button.button == SDL_BUTTON_LEFT    ? 0
                          : e.button.button == SDL_BUTTON_RIGHT ? 1
                          : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                 : -1;
            in.set_pointer_position(from_window(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            if (b >= 0) press(b, e.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int ww = 0, wh = 0;
            SDL_GetWindowSize(window_, &ww, &wh);
            engine::Touch& t = touches_[e.tfinger.fingerId];
            t.finger_id = finger_index(e.tfinger.fingerId);
            t.position = from_window(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh));
            t.pressure = e.tfinger.pressure;
            if (e.type == SDL_FINGERUP && t.phase == engine::TouchPhase::began) {
                end_next_.insert(e.tfinger.fingerId);  // a tap within one frame: it begins now, ends next
            } else {
                t.phase = e.type == SDL_FINGERDOWN ? engine::TouchPhase::began
                          : e.type == SDL_FINGERUP ? engine::TouchPhase::ended
                                                   : (t.phase == engine::TouchPhase::began ? t.phase
                                                                                          : engine::TouchPhase::moved);
            }
            if (e.type == SDL_FINGERDOWN) end_next_.erase(e.tfinger.fingerId);
            // The primary touch also moves and presses the pointer, as a mouse would.
            if (t.finger_id == 0) {
                in.set_pointer_position(t.position);
                if (e.type != SDL_FINGERMOTION) press(0, e.type == SDL_FINGERDOWN);
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            const std::optional<engine::Key> key = game_key(e.key.keysym.sym);
            if (!key) break;
            in.set_key(*key, down);
            if (!down || e.key.repeat) break;
            in.tap_key(*key);
            if (*key == engine::Key::f11) {
                const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                world_.screen().set_full_screen(!full);
            }
            break;
        }
        default: break;
    }
}

void InputMapper::publish() {
    std::vector<engine::Touch> list;
    for (auto& [_, t] : touches_) list.push_back(t);
    world_.input().set_touches(std::move(list));
}

engine::Vec2 InputMapper::from_window(float x, float y) const {
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    const float sx = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1;
    const float sy = wh > 0 ? static_cast<float>(dh) / static_cast<float>(wh) : 1;
    return box_.to_frame({x * sx, y * sy}, world_.screen().width(), world_.screen().height(), dh);
}

int InputMapper::finger_index(SDL_FingerID id) {
    auto it = finger_ids_.find(id);
    if (it != finger_ids_.end() && touches_.count(id)) return it->second;
    int n = 0;
    for (bool used = true; used; ++n) {
        used = false;
        for (auto& [fid, t] : touches_)
            if (fid != id && t.finger_id == n) used = true;
        if (!used) break;
    }
    finger_ids_[id] = n;
    return n;
}

}  // namespace sdl
