#include "input/input_utils.hpp"

#include "engine/render/camera.hpp"
#include "engine/world.hpp"

namespace qx {

engine::Vec3 InputUtils::WorldMousePosition(engine::World& world) {
    const engine::Vec2 p = world.input().pointer_position();
    engine::Camera* cam = world.main_camera();
    if (!cam) return {p.x, p.y, 0};
    return cam->screen_to_world({p.x, p.y, cam->near_clip});
}

}  // namespace qx
