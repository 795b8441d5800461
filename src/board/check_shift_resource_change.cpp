/*
 * On each update shows the shift look while the referenced tower has a nonzero shift on either
 * axis, and otherwise, or without a tower, the normal look.
 */
#include "board/check_shift_resource_change.hpp"

#include <cstdlib>

#include "engine/game_object.hpp"
#include "pieces/tower_script.hpp"

namespace qx {

void CheckShiftResourceChange::update() {
    const TowerScript* tower = ts.get();
    // Absolute values keep shifts of 1 and -1 from cancelling to 0.
    const bool shifting = tower && std::abs(tower->shiftX) + std::abs(tower->shiftY) > 0;
    if (engine::GameObject* s = shiftResource.get()) s->set_active(shifting);
    if (engine::GameObject* n = normalResource.get()) n->set_active(!shifting);
}

}  // namespace qx
