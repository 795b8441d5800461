#pragma once

#include "flow/game_manager.hpp"
#include "input/tower_spawner_pro.hpp"
#include "pieces/house_script.hpp"
#include "pieces/worm.hpp"

namespace qx::testing {

// The game's class-wide fields outlive a world; each test world starts them afresh so that
// one test's play cannot leak into the next.
inline void reset_class_wide_state() {
    GameManager::shakePower = 0;
    GameManager::canDoActions = true;
    GameManager::levelSelectPage = 0;
    GameManager::strawberryGot = GameManager::warpGot = GameManager::easterGot = 0;
    HouseScript::currentMarkerDelay = 0;
    Worm::targets.clear();
    Worm::targetsTurn = -1;
    TowerSpawnerPro::dragging = false;
    TowerSpawnerPro::towerOffset = {0, 0};
}

}  // namespace qx::testing
