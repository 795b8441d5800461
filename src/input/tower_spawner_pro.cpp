#include "input/tower_spawner_pro.hpp"

namespace qx {

bool TowerSpawnerPro::dragging = false;
engine::Vec2 TowerSpawnerPro::towerOffset{0, 0};

}  // namespace qx
