// The pointer as the menus read it: whether the primary pointer went down in this frame
// (the mouse's primary button, or a finger touching the screen on a phone), where in the
// world that was, and whether a tagged collider lies there. The panels close when such
// a press lands outside them.
#pragma once

#include <string_view>

#include "engine/math.hpp"

namespace engine {
class World;
}

namespace qx {

class MenuPointer {
public:
    // True in a frame in which the primary pointer went down; `at` is then its world
    // position through the main camera.
    static bool PressedThisFrame(engine::World& world, engine::Vec2& at);
    // Whether any enabled collider under the world point carries `tag`.
    static bool ColliderTaggedAt(engine::World& world, engine::Vec2 at, std::string_view tag);
};

}  // namespace qx
