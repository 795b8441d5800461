// Device input turned into the engine's input state, the same for every backend: the
// mouse to the pointer, fingers to touches with small finger ids and phases (the first
// finger also moves and presses the pointer, as a mouse would), keys to keys. A press and
// its release that arrive within one frame (a quick click, a tap) are shown as a press in
// that frame and the release in the next, so that the game sees both.
//
// Positions are frame pixels, origin bottom left: the backend maps its window or page
// coordinates first.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>

#include "engine/input.hpp"

namespace engine {

enum class FingerEvent { down, move, up, cancel };

class InputMapper {
public:
    explicit InputMapper(Input& input) : input_(input) {}

    // Touches that ended last frame go; the others stand still until they move; releases
    // held back from the last frame happen now.
    void begin_frame();
    void pointer_moved(Vec2 frame_position);
    // Button 0 primary, 1 secondary, 2 middle.
    void button(int button, bool down, Vec2 frame_position);
    // `device_id`: the backend's own id of the finger, stable while it touches.
    void finger(int64_t device_id, FingerEvent event, Vec2 frame_position, float pressure);
    void key(Key key, bool down, bool repeat);
    // Hands this frame's touches to the engine.
    void publish();

private:
    int finger_index(int64_t device_id);
    void press(int button, bool down);

    Input& input_;
    std::map<int64_t, Touch> touches_;
    std::array<bool, Input::kButtons> pressed_{}, release_next_{};
    std::set<int64_t> end_next_;
};

}  // namespace engine
