// Pointer helpers.
#pragma once

#include "engine/input.hpp"
#include "engine/math.hpp"

namespace engine {
class World;
}

namespace qx {

class InputUtils {
public:
    // The pointer in world coordinates, through the main camera at its near clip
    // distance; the pointer's screen position when there is no camera.
    static engine::Vec3 WorldMousePosition(engine::World& world);
    // A screen position in world coordinates, the same way.
    static engine::Vec3 WorldPosition(engine::World& world, engine::Vec2 screen);
    // The same conversion for a finger on a touch screen.
    static engine::Vec3 WorldTouchPosition(engine::World& world, const engine::Touch& touch);
    // True in a frame in which the primary pointer went down (a finger touching the screen
    // on a phone, else the mouse's primary button); `screen` and `at` are then where.
    static bool PressedThisFrame(engine::World& world, engine::Vec2& screen, engine::Vec3& at);
};

}  // namespace qx
