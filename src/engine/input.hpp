// Input state for one frame, filled by a backend or a script.
//
// The backend (or script) writes the raw state with the set_* calls before the frame;
// begin_frame() then derives what changed since the previous frame.
#pragma once

#include <array>
#include <optional>
#include <string_view>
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

// The keys the game reads. A backend feeds them by these names (key_from_name), so
// every backend speaks the same keys:
//   "escape"     the back key (Escape; Android's back button)
//   "f11"        full screen
//   "space", "enter", "backspace"
//   "left", "right", "up", "down"   the arrow keys
//   "z", "r", "m", "s", "h", "l"    letters, by the letter on the key (layout-aware)
//   "plus", "minus"                 + and - (the main keys and the keypad's)
enum class Key { escape, f11, space, enter, backspace, left, right, up, down, z, r, m, s, h, l, plus, minus, count };

// The name of a key above, and the key of a name (none for a name not listed).
std::string_view key_name(Key key);
std::optional<Key> key_from_name(std::string_view name);

class Input {
public:
    static constexpr int kButtons = 3;  // 0 primary, 1 secondary, 2 middle

    // Raw state, written by the backend.
    void set_pointer_position(Vec2 screen) { pointer_ = screen; }
    void set_button(int button, bool held) { raw_buttons_[button] = held; }
    void set_key(Key key, bool held) { raw_keys_[static_cast<int>(key)] = held; }
    // A press and release within one frame still counts as a press (and a release).
    void tap_key(Key key) { tapped_keys_[static_cast<int>(key)] = true; }
    void set_touches(std::vector<Touch> touches) { touches_ = std::move(touches); }

    void begin_frame();

    Vec2 pointer_position() const { return pointer_; }
    bool button_down(int b) const { return down_[b]; }  // pressed this frame
    bool button(int b) const { return held_[b]; }
    bool button_up(int b) const { return up_[b]; }    // released this frame
    bool key_down(Key k) const { return key_down_[static_cast<int>(k)]; }  // pressed this frame
    bool key(Key k) const { return key_held_[static_cast<int>(k)]; }
    bool key_up(Key k) const { return key_up_[static_cast<int>(k)]; }  // released this frame
    // Takes this frame's press of a key: whoever reads the key later in the frame sees no
    // press (a key that one part of the game has acted on does not act twice).
    void use_key_down(Key k) { key_down_[static_cast<int>(k)] = false; }
    const std::vector<Touch>& touches() const { return touches_; }
    int touch_count() const { return static_cast<int>(touches_.size()); }
    bool touch_pressure_supported() const { return pressure_supported_; }
    void set_touch_pressure_supported(bool on) { pressure_supported_ = on; }
    bool multi_touch() const { return multi_touch_; }
    void set_multi_touch(bool on) { multi_touch_ = on; }

private:
    static constexpr size_t kKeys = static_cast<size_t>(Key::count);
    Vec2 pointer_;
    std::array<bool, kButtons> raw_buttons_{}, held_{}, down_{}, up_{};
    std::array<bool, kKeys> raw_keys_{}, tapped_keys_{}, key_held_{}, key_down_{}, key_up_{};
    std::vector<Touch> touches_;
    bool pressure_supported_ = false;
    bool multi_touch_ = true;
};

}  // namespace engine
