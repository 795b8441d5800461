// Handing out towers: how far the level's tower sequence has gone, and the restart
// hint once nothing but an undo can help.
#include "board/tile.hpp"
#include "board/tileset.hpp"
#include "engine/game_object.hpp"
#include "flow/game_manager.hpp"
#include "flow/lvl_settings.hpp"

namespace qx {

void GameManager::UnlockNextTower(bool) {
    if (tintShown) return;
    LVLsettings* settings = lvlmanager();
    const int all = settings ? settings->allTowers : 0;
    if (timeOnLevel > 0.5f && (firstLockedButton >= all || !anyPlaceableTiles())) {
        if (engine::GameObject* hint = restartFlareFx.get()) hint->set_active(true);
    }
    // The belt offers its next tower here once the belt exists.
    firstLockedButton = std::min(firstLockedButton + 1, 6);
    setLockRestartFor(0);
}

void GameManager::LockCurrentTower() {
    LVLsettings* settings = lvlmanager();
    if (settings && settings->allTowers >= firstLockedButton - 1) {
        if (engine::GameObject* hint = restartFlareFx.get()) hint->set_active(false);
    }
    // The belt steps back one slot here once the belt exists.
}

bool GameManager::anyPlaceableTiles() {
    Tileset* board = tileset.get();
    if (!board) return false;
    for (int y = 0; y < Tileset::MAP_HEIGHT; ++y) {
        for (int x = 0; x < Tileset::MAP_WIDTH; ++x) {
            Tile* t = board->GetTileAt(x, y, true);
            if (t && t->powerLvl != 0 && !t->IsBlocked()) return true;
        }
    }
    return false;
}

}  // namespace qx
