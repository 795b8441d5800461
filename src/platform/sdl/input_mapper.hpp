// Input of one window, turned into the engine's input state in frame pixels: the mouse
// to the pointer, fingers to touches (the first one also moves and presses the pointer),
// Escape and the Android back key to the back key, F11 to full screen, and the game's
// other keys (engine/input.hpp) by the letter or name on the key. A press and its
// release that arrive within one frame (a quick click, a tap) are shown as a press in
// that frame and the release in the next, so that the game sees both.
#pragma once

#include <SDL.h>

#include <array>
#include <map>
#include <set>

#include "engine/input.hpp"
#include "platform/sdl/letterbox.hpp"

namespace engine {
class World;
}

namespace sdl {

class InputMapper {
public:
    InputMapper(SDL_Window* w, engine::World& world) : window_(w), world_(world) {}

    // Touches that ended last frame go; the others stand still until they move; releases
    // held back from the last frame happen now.
    void begin_frame();
    void set_box(const Letterbox& box) { box_ = box; }
    void handle(const SDL_Event& e);
    // Hands this frame's touches to the engine.
    void publish();

private:
    // Window points (origin top left) to frame pixels (origin bottom left).
    engine::Vec2 from_window(float x, float y) const;
    int finger_index(SDL_FingerID id);

    SDL_Window* window_;
    engine::World& world_;
    Letterbox box_;
    std::map<SDL_FingerID, engine::Touch> touches_;
    std::map<SDL_FingerID, int> finger_ids_;
    void press(int button, bool down);
    std::array<bool, engine::Input::kButtons> pressed_{}, release_next_{};
    std::set<SDL_FingerID> end_next_;
};

}  // namespace sdl
