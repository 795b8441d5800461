/*
 * Counts the graphics of one canvas under a screen point, keeping the canvas it found for later
 * calls.
 */
#include "input/is_over_ui.hpp"

#include "engine/debug.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/world.hpp"

namespace qx {

// Uses only x and y of `pos`. When no canvas is found the count is 0, and the next call searches
// again.
int IsOverUI::getOverCount(engine::Vec3 pos) {
    if (!raycaster) {
        // The canvas lives with each scene's camera; after a scene load it is found anew.
        engine::GameObject* cam = world().find_with_tag("MainCamera");
        engine::Canvas* canvas = nullptr;
        if (cam) {
            for (const auto& child : cam->children()) {
                if (child->state() == engine::GameObject::State::destroyed) continue;
                if ((canvas = child->get_component_in_children<engine::Canvas>())) break;
            }
        }
        raycaster = canvas;
        if (!raycaster) engine::Debug::LogWarning("Missing raycaster!");
        eventSystem = &world().events();
    }
    engine::Canvas* canvas = raycaster.get();
    if (!canvas || !eventSystem) {
        engine::Debug::LogWarning("Missing raycaster!");
        return 0;
    }
    pointerEventData = engine::PointerEventData{{pos.x, pos.y}, -1, 0};
    int count = 0;
    // The raycast can also hit graphics outside this canvas, so only the canvas object and its
    // descendants count: three hits with one elsewhere give 2.
    for (engine::Graphic* g : eventSystem->raycast(pointerEventData.position)) {
        if (g->game_object().is_child_of(canvas->game_object()) || &g->game_object() == &canvas->game_object()) ++count;
    }
    return count;
}

}  // namespace qx
