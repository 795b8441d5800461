/*
 * Lets a mine start on its first resource and records which mines feed which, in two mirrored
 * lists: poweredBy here and powers on the source. PowerChange keeps both lists in step and starts
 * the mine's own tower through PowerUp.
 */
#include "pieces/mine_script.hpp"

#include <algorithm>

#include "engine/game_object.hpp"
#include "pieces/house_script.hpp"
#include "pieces/tower_script.hpp"

namespace qx {

// Found when created as well as before the first frame: the board may relay to a mine
// during its own first frame, before the mine's.
void MineScript::awake() { FindParts(); }
void MineScript::start() { FindParts(); }

void MineScript::FindParts() {
    if (!houseScript) houseScript = get_component<HouseScript>();
    if (!towerScript) towerScript = get_component<TowerScript>();
}

void MineScript::PowerChange(TowerScript* source, int power, int tilePower) {
    FindParts();
    HouseScript* house = houseScript.get();
    // Without a source there is no link to record, and the tile's level alone decides the state.
    if (!source) {
        if (house) house->powered = tilePower != 0;
        return;
    }
    if (MineScript* m = source->get_component<MineScript>()) {
        auto drop = [](std::vector<engine::Ref<MineScript>>& list, const MineScript* x) {
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [x](const engine::Ref<MineScript>& r) { return !r || r.get() == x; }),
                       list.end());
        };
        if (power < 0) {
            drop(poweredBy, m);
            drop(m->powers, this);
        } else if (power > 0) {
            // Refuses a link that would close a ring: if A powers B and B powers C, then C may not
            // power A. Chained has no other guard against endless recursion.
            if (Chained(*m)) return;
            poweredBy.emplace_back(m);
            m->powers.emplace_back(this);
        }
    }
    if (house && !house->powered) {
        // Set before PowerUp, so a relay that comes back here finds the mine already running.
        house->powered = true;
        if (TowerScript* tower = towerScript.get()) tower->PowerUp();
    }
}

bool MineScript::Chained(const MineScript& other) const {
    for (const auto& p : powers) {
        if (p.get() == &other) return true;
    }
    for (const auto& p : powers) {
        if (const MineScript* m = p.get(); m && m->Chained(other)) return true;
    }
    return false;
}

}  // namespace qx
