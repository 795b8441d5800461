/*
 * Places the object from the view's centre, on creation and again in every late update.
 */
#include "effects/view_anchor.hpp"

#include "engine/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/world.hpp"

namespace qx {

void ViewAnchor::late_update() {
    const engine::Camera* cam = world().main_camera();
    if (!cam) return;
    const engine::Rect v = cam->view_rect();
    // With a view from -4.5 to 4.5, corner 1 and inset 0.5 give x = 4.
    const float x = v.x + v.width / 2 + corner.x * (v.width / 2 - inset.x);
    const float y = v.y + v.height / 2 + corner.y * (v.height / 2 - inset.y);
    auto& t = game_object().transform();
    t.set_position({x, y, t.position().z});
}

}  // namespace qx
