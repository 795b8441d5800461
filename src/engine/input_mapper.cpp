/*
 * Holds finger touches and early button releases across frames so that short presses reach the
 * game. Buttons, keys and the pointer are written straight into Input, while touches gather in a
 * map that publish copies out. begin_frame comes before a frame's events, since it drops finished
 * touches and carries out the releases put off from the last frame.
 */
#include "engine/input_mapper.hpp"

#include <vector>

namespace engine {

void InputMapper::begin_frame() {
    std::erase_if(touches_, [](const auto& kv) {
        return kv.second.phase == TouchPhase::ended || kv.second.phase == TouchPhase::canceled;
    });
    for (auto& [_, t] : touches_) t.phase = TouchPhase::stationary;
    // Runs after the reset to stationary, which would otherwise overwrite the ended phase.
    for (int64_t id : end_next_) {
        if (auto it = touches_.find(id); it != touches_.end()) it->second.phase = TouchPhase::ended;
    }
    end_next_.clear();
    for (int b = 0; b < Input::kButtons; ++b) {
        if (release_next_[b]) input_.set_button(b, false);
        release_next_[b] = pressed_[b] = false;
    }
}

void InputMapper::press(int b, bool down) {
    if (down) {
        pressed_[b] = true;
        release_next_[b] = false;
        input_.set_button(b, true);
    } else if (pressed_[b]) {
        release_next_[b] = true;  // pressed in this frame: the release waits for the next
    } else {
        input_.set_button(b, false);
    }
}

void InputMapper::pointer_moved(Vec2 p) { input_.set_pointer_position(p); }

void InputMapper::button(int b, bool down, Vec2 p) {
    input_.set_pointer_position(p);
    if (b >= 0 && b < Input::kButtons) press(b, down);
}

void InputMapper::finger(int64_t id, FingerEvent event, Vec2 p, float pressure) {
    const bool known = touches_.count(id) != 0;
    Touch& t = touches_[id];
    // The lookup above has already inserted this finger with the default id 0, which is why
    // finger_index skips the entry of the id it is asked about.
    if (!known) t.finger_id = finger_index(id);
    t.position = p;
    t.pressure = pressure;
    const bool ends = event == FingerEvent::up || event == FingerEvent::cancel;
    // The touch stays began for this frame, turns ended at the next begin_frame and is erased at
    // the one after; a cancel arriving this early is also shown as ended.
    if (ends && t.phase == TouchPhase::began) {
        end_next_.insert(id);  // a tap within one frame: it begins now, ends next
    } else {
        t.phase = event == FingerEvent::down     ? TouchPhase::began
                  : event == FingerEvent::up     ? TouchPhase::ended
                  : event == FingerEvent::cancel ? TouchPhase::canceled
                                                 : (t.phase == TouchPhase::began ? t.phase : TouchPhase::moved);
    }
    if (event == FingerEvent::down) end_next_.erase(id);
    if (t.finger_id == 0) {
        input_.set_pointer_position(p);
        if (event != FingerEvent::move) press(0, event == FingerEvent::down);
    }
}

void InputMapper::key(Key k, bool down, bool repeat) {
    input_.set_key(k, down);
    // Auto-repeat is no new press; the tap keeps a press visible even if the release arrives
    // before the next frame.
    if (down && !repeat) input_.tap_key(k);
}

void InputMapper::publish() {
    std::vector<Touch> list;
    for (auto& [_, t] : touches_) list.push_back(t);
    input_.set_touches(std::move(list));
}

// The smallest id no other finger on the screen has.
int InputMapper::finger_index(int64_t id) {
    // With ids 0 and 2 taken, 0 is rejected and 1 returned: the break leaves before the loop
    // increments n again.
    int n = 0;
    for (bool used = true; used; ++n) {
        used = false;
        for (auto& [fid, t] : touches_)
            if (fid != id && t.finger_id == n) used = true;
        if (!used) break;
    }
    return n;
}

}  // namespace engine
