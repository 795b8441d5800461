/*
 * Finds the rectangle once at start, then turns it by speed times elapsed time, so the spin does
 * not depend on the frame rate: 0.02 seconds turn it 4 degrees.
 */
#include "scenes/loading_circle.hpp"

#include "engine/game_object.hpp"
#include "engine/ui/ui.hpp"
#include "engine/world.hpp"

namespace qx {

void LoadingCircle::start() {
    engine::GameObject* o = progress.get();
    rect = o ? o->get_component<engine::UIRect>() : nullptr;
}

void LoadingCircle::update() {
    engine::UIRect* r = rect.get();
    if (!r) return;
    engine::Transform& t = r->game_object().transform();
    t.set_local_rotation(t.local_rotation() + kDegreesPerSecond * world().time().delta_time());
}

}  // namespace qx
