#include "platform/sdl/input_mapper.hpp"

#include <vector>

#include "engine/world.hpp"

namespace sdl {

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
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                in.set_key(engine::Key::escape, down);
                if (down && !e.key.repeat) in.tap_key(engine::Key::escape);
            } else if (e.key.keysym.sym == SDLK_F11) {
                in.set_key(engine::Key::f11, down);
                if (down && !e.key.repeat) {
                    in.tap_key(engine::Key::f11);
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

void InputMapper::publish() {
    std::vector<engine::Touch> list;
    for (auto& [_, t] : touches_) list.push_back(t);
    world_.input().set_touches(std::move(list));
}

engine::Vec2 InputMapper::from_window(float x, float y) const { return fit_.to_frame({x, y}); }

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
