/*
 * Answers the menus' pointer questions by asking InputUtils for the press and the world's 2D
 * colliders for the tag.
 */
#include "menus/menu_pointer.hpp"

#include "engine/game_object.hpp"
#include "engine/physics2d.hpp"
#include "engine/world.hpp"
#include "input/input_utils.hpp"

namespace qx {

bool MenuPointer::PressedThisFrame(engine::World& world, engine::Vec2& at) {
    engine::Vec2 screen;
    engine::Vec3 point;
    // Without a press `at` keeps the caller's value, so read it only after true.
    if (!InputUtils::PressedThisFrame(world, screen, point)) return false;
    at = point.xy();
    return true;
}

bool MenuPointer::ColliderTaggedAt(engine::World& world, engine::Vec2 at, std::string_view tag) {
    for (const engine::Collider2D* c : world.overlap_point_all(at)) {
        if (c->game_object().compare_tag(tag)) return true;
    }
    return false;
}

}  // namespace qx
