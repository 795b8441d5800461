// Input state for one frame, filled by a backend or a script.
//
// The backend (or script) writes the raw state with the set_* calls before the frame;
// begin_frame() then derives what changed since the previous frame.
#pragma once

#include <array>
#include <vector>

#include "engine/math.hpp"

namespace engine {

enum class TouchPhase { began, moved, stationary, ended, canceled };

struct Touch {
    int finger_id = 0;
    Vec2 position;  // screen pixels, origin bottom left
    TouchPhase phase = TouchPhase::began;
    float pressure = 1;
};

enum class Key { escape, f11, count };

class Input {
public:
    static constexpr int kButtons = 3;  // 0 primary, 1 secondary, 2 middle

    // Raw state, written by the backend.
    void set_pointer_position(Vec2 screen) { pointer_ = screen; }
    void set_button(int button, bool held) { raw_buttons_[button] = held; }
    void set_key(Key key, bool held) { raw_keys_[static_cast<int>(key)] = held; }
    // A press and release within one frame still counts as a press.
    void tap_key(Key key) { tapped_keys_[static_cast<int>(key)] = true; }
    void set_touches(std::vector<Touch> touches) { touches_ = std::move(touches); }

    void begin_frame();

    Vec2 pointer_position() const { return pointer_; }
    bool button_down(int b) const { return down_[b]; }  // pressed this frame
    bool button(int b) const { return held_[b]; }
    bool button_up(int b) const { return up_[b]; }    // released this frame
    bool key_down(Key k) const { return key_down_[static_cast<int>(k)]; }
    bool key(Key k) const { return key_held_[static_cast<int>(k)]; }
    const std::vector<Touch>& touches() const { return touches_; }
    int touch_count() const { return static_cast<int>(touches_.size()); }
    bool touch_pressure_supported() const { return pressure_supported_; }
    void set_touch_pressure_supported(bool on) { pressure_supported_ = on; }
    bool multi_touch() const { return multi_touch_; }
    void set_multi_touch(bool on) { multi_touch_ = on; }

private:
    Vec2 pointer_;
    std::array<bool, kButtons> raw_buttons_{}, held_{}, down_{}, up_{};
    std::array<bool, static_cast<int>(Key::count)> raw_keys_{}, tapped_keys_{}, key_held_{},
        key_down_{};
    std::vector<Touch> touches_;
    bool pressure_supported_ = false;
    bool multi_touch_ = true;
};

}  // namespace engine
