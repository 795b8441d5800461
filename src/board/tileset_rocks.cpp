// Toggle rocks rise and fall every turn and at every undo. The tags change at once; the
// pictures follow after a delay.
#include "board/build_marker.hpp"
#include "board/tile.hpp"
#include "board/tileset.hpp"
#include "board/toggle_rocks.hpp"
#include "engine/game_object.hpp"
#include "engine/world.hpp"
#include "input/input_utils.hpp"
#include "input/tower_spawner_pro.hpp"

namespace qx {

// Flips the rocks' tags, then runs ToggleRocksInternal, directly for a delay of zero or less and
// otherwise through a routine. That second step switches each rock's state and, during a tower
// drag, refreshes the building display of its tile.
void Tileset::ToggleRocks(float delay) {
    if (allRocks.empty()) return;
    for (auto& ref : allRocks) {
        if (qx::ToggleRocks* rock = ref.get()) {
            engine::GameObject& o = rock->game_object();
            o.set_tag(o.compare_tag("Blocker") ? "Untagged" : "Blocker");
        }
    }
    if (delay > 0) {
        start_routine(ToggleRocksDelayed(delay));
    } else {
        ToggleRocksInternal();
    }
}

engine::Routine Tileset::ToggleRocksDelayed(float delay) {
    co_await engine::wait_seconds(delay);
    ToggleRocksInternal();
}

void Tileset::ToggleRocksInternal() {
    for (auto& ref : allRocks) {
        qx::ToggleRocks* rock = ref.get();
        if (!rock) continue;
        rock->ToggleState();
        // A drag in progress needs its tile marking renewed. The pointer is shifted by towerOffset
        // to find the tile under the dragged tower, without wrapping, so a position off the board
        // marks nothing.
        if (!TowerSpawnerPro::dragging) continue;
        Tile* t = GetTileAt(rock->game_object().transform().position(), true);
        if (!t) continue;
        t->StartBuilding();
        const engine::Vec3 pointer = InputUtils::WorldMousePosition(world());
        const engine::Vec3 p{pointer.x + TowerSpawnerPro::towerOffset.x, pointer.y + TowerSpawnerPro::towerOffset.y, 0};
        if (Tile* under = GetTileAt(p, false)) under->SetOverBuildTEMPORARY();
    }
}

}  // namespace qx
