// Pointer helpers.
#pragma once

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
};

}  // namespace qx
