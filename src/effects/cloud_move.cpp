/*
 * Scatters the cloud over the sky once at start, then moves it right by `speed` world units a
 * second, whatever the frame rate: 0.1 over a 0.5 s frame adds 0.05.
 */
#include "effects/cloud_move.hpp"

#include "engine/world.hpp"

namespace qx {

void CloudMove::start() {
    auto& rnd = world().random();
    speed = rnd.range(0.04f, 0.16f);
    auto& t = game_object().transform();
    const engine::Vec3 p = t.position();
    t.set_position({rnd.range(-5.0f, 5.0f), rnd.range(-2.8f, 2.8f), p.z});
    advance();
}

void CloudMove::update() {
    auto& t = game_object().transform();
    // The new x is itself random, so clouds that leave together return apart.
    if (t.position().x > 3.25f) {
        auto& rnd = world().random();
        speed = rnd.range(0.04f, 0.16f);
        t.set_position({rnd.range(-8.0f, -4.75f), rnd.range(-2.8f, 2.8f), t.position().z});
    }
    advance();
}

void CloudMove::advance() {
    auto& t = game_object().transform();
    engine::Vec3 p = t.position();
    p.x += speed * world().time().delta_time();
    t.set_position(p);
}

}  // namespace qx
