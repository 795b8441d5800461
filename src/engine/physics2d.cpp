/*
 * Tests world points against colliders by moving the point into the object's local space, where
 * each shape applies its own test, so shapes need no knowledge of the transform.
 */
#include "engine/physics2d.hpp"

#include <cmath>

#include "engine/game_object.hpp"

namespace engine {

bool Collider2D::overlap_point(Vec2 world_point) const {
    // The object's own z is used, so the point lies in the object's plane before the inverse
    // transform.
    const Vec3 local = game_object().transform().inverse_transform_point({world_point.x, world_point.y,
                                                                          game_object().transform().position().z});
    return contains_local(local.xy());
}

bool PolygonCollider2D::contains_local(Vec2 p) const {
    // Even-odd rule over the polygon's edges; points on an edge count as inside.
    const size_t n = points.size();
    if (n < 3) return false;
    bool inside = false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vec2 a = points[i] + offset, b = points[j] + offset;
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (std::abs(cross) < 1e-6f && p.x >= std::min(a.x, b.x) - 1e-6f && p.x <= std::max(a.x, b.x) + 1e-6f &&
            p.y >= std::min(a.y, b.y) - 1e-6f && p.y <= std::max(a.y, b.y) + 1e-6f)
            return true;
        // Comparing one end strictly counts a shared corner once and skips level edges, so the
        // division never meets a zero height.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

}  // namespace engine
