/*
 * Converts screen points to world points and detects fresh presses. Mouse, touch and plain
 * positions all go through ScreenToWorld, so distances between their results can be compared.
 */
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

engine::Vec3 InputUtils::WorldPosition(engine::World& world, engine::Vec2 screen) { return ScreenToWorld(world, screen); }

engine::Vec3 InputUtils::WorldMousePosition(engine::World& world) {
    return ScreenToWorld(world, world.input().pointer_position());
}

engine::Vec3 InputUtils::WorldTouchPosition(engine::World& world, const engine::Touch& touch) {
    return ScreenToWorld(world, touch.position);
}

// On mobile the first touch in the list that has just begun wins; with none, the check falls
// through to the pointer button. `screen` and `at` stay untouched when the result is false.
bool InputUtils::PressedThisFrame(engine::World& world, engine::Vec2& screen, engine::Vec3& at) {
    const engine::Input& in = world.input();
    if (world.app().is_mobile()) {
        for (const engine::Touch& t : in.touches()) {
            if (t.phase != engine::TouchPhase::began) continue;
            screen = t.position;
            at = ScreenToWorld(world, screen);
            return true;
        }
    }
    if (!in.button_down(0)) return false;
    screen = in.pointer_position();
    at = ScreenToWorld(world, screen);
    return true;
}

}  // namespace qx
