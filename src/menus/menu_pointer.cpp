#include "menus/menu_pointer.hpp"

#include "engine/game_object.hpp"
#include "engine/physics2d.hpp"
#include "engine/world.hpp"
#include "input/input_utils.hpp"

namespace qx {

bool MenuPointer::PressedThisFrame(engine::World& world, engine::Vec2& at) {
    const engine::Input& in = world.input();
    // Phones report fingers; the pointer is a finger that has just touched.
    if (world.app().is_mobile()) {
        for (const engine::Touch& t : in.touches()) {
            if (t.phase != engine::TouchPhase::began) continue;
            at = InputUtils::WorldTouchPosition(world, t).xy();
            return true;
        }
    }
    if (!in.button_down(0)) return false;
    at = InputUtils::WorldMousePosition(world).xy();
    return true;
}

bool MenuPointer::ColliderTaggedAt(engine::World& world, engine::Vec2 at, std::string_view tag) {
    for (const engine::Collider2D* c : world.overlap_point_all(at)) {
        if (c->game_object().compare_tag(tag)) return true;
    }
    return false;
}

}  // namespace qx
