// The panels slide by how much taller the view is than the 6 world units the game is
// laid out for: h = orthographic half-height x 200 - 600, in canvas units (a hundredth
// of a world unit), 0 on screens wider than 3:2.
#pragma once

#include "engine/render/camera.hpp"
#include "engine/world.hpp"

namespace qx {

inline float ExtraViewHeight(engine::World& world) {
    const engine::Camera* cam = world.main_camera();
    return (cam ? cam->orthographic_size : 3.0f) * 200.0f - 600.0f;
}

}  // namespace qx
