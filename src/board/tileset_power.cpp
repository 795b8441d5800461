// Spreading a tower's resource over its pattern, and the preview of the enemy crystals
// a pattern would reach.
#include <algorithm>

#include "board/tile.hpp"
#include "board/tileset.hpp"
#include "engine/game_object.hpp"
#include "flow/game_manager.hpp"
#include "pieces/house_script.hpp"
#include "pieces/mine_script.hpp"
#include "pieces/tower_script.hpp"

namespace qx {

// Spreads a power change over the tiles of a pattern and, separately, previews which enemies a
// tower's pattern would reach. ChangeTilesPower gathers its targets first, then powers them at
// once or, for a player's tower, staggered through PowerChangeDelayed, returning the time the
// spread takes. WillPowerRocks follows mines recursively and uses willPowerTiles as its record of
// visited tiles.
float Tileset::ChangeTilesPower(TowerScript* tower, Tile& startTile, int powerChange,
                                const std::vector<PowerOffset>& offsets) {
    std::vector<Tile*> targets;
    for (const PowerOffset& o : offsets) {
        Tile* t = GetTileAtOffset(startTile.x, startTile.y, o);
        if (!t || !t->game_object().active_in_hierarchy()) continue;
        // On a looping board two offsets can meet on one tile, as 2 and -3 do across five columns;
        // it must be powered once.
        if (std::find(targets.begin(), targets.end(), t) != targets.end()) continue;
        targets.push_back(t);
    }
    GameManager* gm = GameManager::instance;
    if (!gm || !tower || !tower->playerTower) {
        for (Tile* t : targets) t->PowerChange(tower, powerChange, false);
        return 0;
    }
    const size_t n = targets.size();
    const float total = n > 4 ? gm->delayPowerLargeFx : gm->delayPowerFx;
    for (size_t i = 0; i < n; ++i) {
        Tile* t = targets[i];
        // With four targets the delays are 0, 1/4, 1/2 and 3/4 of the total, so the last arrival
        // is due before the restart lock ends.
        t->PowerChangeDelayed(tower, powerChange, total / static_cast<float>(n) * static_cast<float>(i));
        // An unpowered mine takes the spreading over once its own arrival reaches it.
        bool unpoweredMine = false;
        for (auto* house : t->game_object().get_components_in_children<HouseScript>(false)) {
            if (house->get_component<MineScript>() && !house->powered) unpoweredMine = true;
        }
        if (unpoweredMine) break;
    }
    GameManager::setLockRestartFor(total);
    return total;
}

std::vector<engine::GameObject*>& Tileset::WillPowerRocks(std::vector<engine::GameObject*>& rocks, Tile& startTile,
                                                          TowerScript& tower) {
    // Cleared here and not in the recursion, which relies on the record surviving. The caller's
    // rocks list is appended to, not emptied.
    willPowerTiles.clear();
    WillPowerRocksInternal(rocks, startTile, tower);
    return rocks;
}

void Tileset::WillPowerRocksInternal(std::vector<engine::GameObject*>& rocks, Tile& startTile, TowerScript& tower) {
    for (const PowerOffset& o : tower.powerOffsets) {
        Tile* t = GetTileAtOffset(startTile.x, startTile.y, o);
        if (!t || !t->game_object().active_in_hierarchy()) continue;
        const bool seen = std::any_of(willPowerTiles.begin(), willPowerTiles.end(),
                                      [t](const engine::Ref<Tile>& r) { return r.get() == t; });
        if (seen) continue;
        // Marked before following the mine, so two mines that reach each other cannot recurse
        // forever.
        willPowerTiles.emplace_back(t);
        if (engine::GameObject* enemy = t->GetEnemy()) rocks.push_back(enemy);
        if (t->GetMine()) {
            if (auto* ts = t->GetTower()->get_component<TowerScript>()) WillPowerRocksInternal(rocks, *t, *ts);
        }
    }
}

}  // namespace qx
