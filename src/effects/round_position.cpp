/*
 * Rounds x and y to the nearest 1 / `ile`: with `ile` 16, 1.03 becomes 16 / 16 = 1.
 */
#include "effects/round_position.hpp"

#include "engine/game_object.hpp"
#include "engine/math.hpp"

namespace qx {

void RoundPosition::late_update() {
    auto& t = game_object().transform();
    engine::Vec3 p = t.position();
    p.x = engine::round_half_even(p.x * ile) / ile;
    p.y = engine::round_half_even(p.y * ile) / ile;
    t.set_position(p);
}

}  // namespace qx
