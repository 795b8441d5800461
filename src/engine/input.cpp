#include "engine/input.hpp"

namespace engine {

void Input::begin_frame() {
    for (int b = 0; b < kButtons; ++b) {
        down_[b] = raw_buttons_[b] && !held_[b];
        up_[b] = !raw_buttons_[b] && held_[b];
        held_[b] = raw_buttons_[b];
    }
    for (size_t k = 0; k < key_held_.size(); ++k) {
        const bool now = raw_keys_[k] || tapped_keys_[k];
        key_down_[k] = now && !key_held_[k];
        key_held_[k] = raw_keys_[k];
        tapped_keys_[k] = false;
    }
}

}  // namespace engine
