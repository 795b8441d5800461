// The drag controller's shared state the board reads while a tower is dragged. The
// controller itself comes with the tower supply.
#pragma once

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace qx {

class TowerSpawnerPro : public engine::Component {
public:
    // A tower follows the pointer.
    static bool dragging;
    // The dragged tower's offset from the pointer.
    static engine::Vec2 towerOffset;
};

}  // namespace qx
