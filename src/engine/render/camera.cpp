/*
 * Converts between screen pixels and world units from the camera's position, its half-height and
 * the screen's aspect; rotation and scale play no part.
 */
#include "engine/render/camera.hpp"

#include "engine/game_object.hpp"
#include "engine/world.hpp"

namespace engine {

float Camera::aspect() const {
    const Screen& s = world().screen();
    // A screen without height counts as square, avoiding a division by zero.
    return s.height() > 0 ? static_cast<float>(s.width()) / static_cast<float>(s.height()) : 1.0f;
}

Vec3 Camera::screen_to_world(Vec3 screen) const {
    const Screen& s = world().screen();
    const Vec3 c = game_object().transform().position();
    const float h = orthographic_size, w = orthographic_size * aspect();
    // Pixels become 0 to 1, then -1 to 1 around the centre. At size 3 on an 800 by 600 screen the
    // half-width is 4, so x = 800 lands 4 units right of the camera.
    const float nx = s.width() > 0 ? screen.x / static_cast<float>(s.width()) : 0.5f;
    const float ny = s.height() > 0 ? screen.y / static_cast<float>(s.height()) : 0.5f;
    return {c.x + (nx * 2 - 1) * w, c.y + (ny * 2 - 1) * h, c.z + screen.z};
}

Vec3 Camera::world_to_screen(Vec3 p) const {
    const Screen& s = world().screen();
    const Vec3 c = game_object().transform().position();
    const float h = orthographic_size, w = orthographic_size * aspect();
    return {((p.x - c.x) / w + 1) / 2 * static_cast<float>(s.width()),
            ((p.y - c.y) / h + 1) / 2 * static_cast<float>(s.height()), p.z - c.z};
}

Rect Camera::view_rect() const {
    const Vec3 c = game_object().transform().position();
    const float h = orthographic_size, w = orthographic_size * aspect();
    return {c.x - w, c.y - h, 2 * w, 2 * h};
}

}  // namespace engine
