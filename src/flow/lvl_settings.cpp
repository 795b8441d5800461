/*
 * Counts the level's towers on awake, adds the edge teleporters on start if edgeLoop is set, and
 * turns tower ids into templates. The five tower fields hold indices into towerPrefabs, with -1
 * for an unused one.
 */
#include "flow/lvl_settings.hpp"

#include "engine/debug.hpp"
#include "engine/world.hpp"
#include "flow/game_manager.hpp"

namespace qx {

void LVLsettings::awake() {
    allTowers = 0;
    for (int p : {towerPrefab1, towerPrefab2, towerPrefab3, towerPrefab4, towerPrefab5}) {
        if (p != -1) ++allTowers;
    }
    // A looping level counts as 20 whatever its fields hold; otherwise two filled fields give 2.
    if (loopTowers) allTowers = 20;
}

void LVLsettings::start() {
    if (!edgeLoop) return;
    GameManager* gm = GameManager::instance;
    if (gm && gm->edgeTeleportersPrefab) {
        world().instantiate(*gm->edgeTeleportersPrefab);
    } else {
        engine::Debug::LogError("Missing prefab!");
    }
}

// Unknown ids, unused fields and indices past towerPrefabs all give null, so a caller can try ids
// 0 to 4 and skip the gaps.
engine::TemplateRef LVLsettings::TowerPrefab(int id) const {
    static constexpr int none = -1;
    int index = none;
    switch (id) {
        case 0: index = towerPrefab1; break;
        case 1: index = towerPrefab2; break;
        case 2: index = towerPrefab3; break;
        case 3: index = towerPrefab4; break;
        case 4: index = towerPrefab5; break;
        default: return nullptr;
    }
    if (index < 0 || index >= static_cast<int>(towerPrefabs.size())) return nullptr;
    return towerPrefabs[static_cast<size_t>(index)];
}

LVLsettings* LVLsettings::Current(engine::World& world) {
    if (GameManager::instance) {
        if (LVLsettings* s = GameManager::instance->lvlmanager()) return s;
    }
    return world.find_object_of_type<LVLsettings>();
}

}  // namespace qx
