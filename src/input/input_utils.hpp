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
    // The same conversion for a finger on a touch screen.
    static engine::Vec3 WorldTouchPosition(engine::World& world, const engine::Touch& touch);
};

}  // namespace qx
