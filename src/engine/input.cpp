/*
 * Translates keys to and from their names, and derives each frame's presses, holds and releases by
 * comparing raw state with the previous frame's.
 */
#include "engine/input.hpp"

namespace engine {

namespace {

// Indexed by Key's numeric value, so the order here must match the enum.
constexpr std::array<std::string_view, static_cast<size_t>(Key::count)> kKeyNames{
    "escape", "f11", "space", "enter", "backspace", "left", "right", "up",
    "down",   "z",   "r",     "m",     "s",         "h",    "l",     "plus", "minus",
};

}  // namespace

std::string_view key_name(Key key) { return kKeyNames[static_cast<size_t>(key)]; }

std::optional<Key> key_from_name(std::string_view name) {
    for (size_t k = 0; k < kKeyNames.size(); ++k) {
        if (kKeyNames[k] == name) return static_cast<Key>(k);
    }
    return std::nullopt;
}

void Input::begin_frame() {
    for (int b = 0; b < kButtons; ++b) {
        down_[b] = raw_buttons_[b] && !held_[b];
        up_[b] = !raw_buttons_[b] && held_[b];
        held_[b] = raw_buttons_[b];
    }
    for (size_t k = 0; k < kKeys; ++k) {
        // A tap whose raw state is already up again sets both down and up this frame and leaves
        // held false; a key already held gets no second press.
        const bool now = raw_keys_[k] || tapped_keys_[k];
        key_down_[k] = now && !key_held_[k];
        // A tap within the frame is released within it too.
        key_up_[k] = !raw_keys_[k] && (key_held_[k] || tapped_keys_[k]);
        key_held_[k] = raw_keys_[k];
        tapped_keys_[k] = false;
    }
}

}  // namespace engine
