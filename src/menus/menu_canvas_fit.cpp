/*
 * Recentres the canvas on the main camera's view, keeping its depth, and then pins the corner
 * object to the view's top left.
 */
#include "menus/menu_canvas_fit.hpp"

#include "engine/render/camera.hpp"
#include "engine/world.hpp"

namespace qx {

void MenuCanvasFit::Fit() {
    const engine::Camera* cam = world().main_camera();
    if (!cam) return;
    const engine::Rect view = cam->view_rect();
    engine::Transform& t = game_object().transform();
    const float z = t.position().z;
    t.set_position({view.x + view.width / 2, view.y + view.height / 2, z});
    if (engine::GameObject* corner = topLeft.get()) {
        // The canvas must already be moved, as the corner is converted into its local space.
        const engine::Vec3 local = t.inverse_transform_point({view.x, view.y + view.height, z});
        corner->transform().set_local_position({local.x, local.y, 0});
    }
}

}  // namespace qx
