#include "input/input_utils.hpp"

#include "engine/render/camera.hpp"
#include "engine/world.hpp"

namespace qx {

namespace {

engine::Vec3 ScreenToWorld(engine::World& world, engine::Vec2 p) {
    engine::Camera* cam = world.main_camera();
    if (!cam) return {p.x, p.y, 0};
    return cam->screen_to_world({p.x, p.y, cam->near_clip});
}

}  // namespace

engine::Vec3 InputUtils::WorldMousePosition(engine::World& world) {
    return ScreenToWorld(world, world.input().pointer_position());
}

engine::Vec3 InputUtils::WorldTouchPosition(engine::World& world, const engine::Touch& touch) {
    return ScreenToWorld(world, touch.position);
}

}  // namespace qx
