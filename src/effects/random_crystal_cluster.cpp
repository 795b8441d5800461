/*
 * Does its work once at start, in two optional passes. The spread pass shifts the authored
 * children; the position pass destroys all the children and places new ones from `prefab` by trial
 * and error. The collider serves only as the shape to test points against and is switched off
 * afterwards.
 */
#include "effects/random_crystal_cluster.hpp"

#include <cmath>

#include "engine/debug.hpp"
#include "engine/physics2d.hpp"
#include "engine/text_format.hpp"
#include "engine/world.hpp"

namespace qx {

void RandomCrystalCluster::start() {
    auto& rnd = world().random();
    auto* collider = get_component<engine::PolygonCollider2D>();
    engine::GameObject& self = game_object();
    if (randomSpread) {
        if (collider) collider->set_enabled(false);
        for (size_t i = 0; i < self.child_count(); ++i) {
            // An offset of up to `spread`, turned about the vertical axis: sideways and in depth.
            const float r = rnd.range(0.0f, spread);
            const float a = rnd.range(-180.0f, 180.0f) * 3.14159265f / 180.0f;
            auto& t = self.child(i)->transform();
            t.set_position(t.position() + engine::Vec3{r * std::cos(a), 0, -r * std::sin(a)});
        }
    }
    if (!randomPositions) return;
    engine::Debug::Log("welp " + std::to_string(self.child_count()));
    // Destroyed objects go at the end of the frame, so the child count and the indices hold still
    // during this loop.
    for (size_t i = 0; i < self.child_count(); ++i) world().destroy(*self.child(i));
    const int count = rnd.range(minCrystalCount, maxCrystalCount);
    if (collider) collider->set_enabled(true);
    const engine::Vec3 p = self.transform().position();
    int placed = 0, tries = 0;
    // Each try draws a point in the 1 x 1 box around the object, and a point outside the polygon
    // uses up a try. The cap of 100 ends the loop for a thin polygon, with fewer crystals than
    // drawn.
    while (tries < 100 && placed < count) {
        ++tries;
        const engine::Vec3 candidate{p.x + rnd.range(-0.5f, 0.5f), p.y + rnd.range(-0.5f, 0.5f), 0};
        if (!collider || !collider->overlap_point(candidate.xy())) continue;
        engine::Debug::Log("Point in collider " + engine::to_text(candidate));
        if (prefab) world().instantiate(*prefab, candidate, 0, &self);
        ++placed;
    }
    engine::Debug::Log("Added " + std::to_string(placed) + ", tries " + std::to_string(tries));
    if (collider) collider->set_enabled(false);
}

}  // namespace qx
