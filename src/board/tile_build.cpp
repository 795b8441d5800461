// Building on a tile: whether a tower may stand here, the previews of what it would do,
// and the placement itself.
#include <algorithm>

#include "board/build_marker.hpp"
#include "board/check_shift_resource_change.hpp"
#include "board/tile.hpp"
#include "board/tileset.hpp"
#include "engine/game_object.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/world.hpp"
#include "flow/game_manager.hpp"
#include "pieces/strawberry_script.hpp"
#include "pieces/tower_script.hpp"
#include "scenes/warp_script.hpp"

namespace qx {

// A warp entry overrides everything else, even a blocked tile or power level 0. Otherwise a
// nonzero level is not enough: the field object must also be active.
bool Tile::CanBuild() {
    if (HasWarp()) return true;
    if (IsBlocked() || powerLvl == 0) return false;
    engine::GameObject* r = GetResource();
    return r && r->active_in_hierarchy();
}

void Tile::StartBuilding() {
    if (!game_object().active_in_hierarchy()) return;
    if (BuildMarker* m = buildMarker.get()) m->StartBuild(CanBuild(), HasWarp());
}

void Tile::CancelBuilding() {
    if (!game_object().active_in_hierarchy()) return;
    if (BuildMarker* m = buildMarker.get()) m->CancelBuild();
}

// Shows only the positive answer; where building is not allowed the marker stays as it is.
void Tile::SetOverBuildTEMPORARY() {
    if (!CanBuild()) return;
    if (BuildMarker* m = buildMarker.get()) m->OverBuild(true);
}

void Tile::DoOverOffsetTiles(const std::vector<PowerOffset>* offsets, const DoTile& doTile) {
    if (!offsets) return;
    qx::Tileset* board = Tileset();
    if (!board) return;
    // The centre cell is worked out from where the tile is drawn, not from x and y.
    const engine::Vec3 p = game_object().transform().position();
    const int cx = board->GridX(p.x);
    const int cy = board->GridY(p.y);
    std::vector<Tile*> visited;
    for (const PowerOffset& o : *offsets) {
        Tile* t = board->GetTileAtOffset(cx, cy, o);
        if (!t || !t->game_object().active_in_hierarchy()) continue;
        // Several offsets may lead to the same tile; it is handled once, at the first of them.
        if (std::find(visited.begin(), visited.end(), t) != visited.end()) continue;
        visited.push_back(t);
        doTile(*t);
    }
}

void Tile::SetAsBuildTarget(const std::vector<PowerOffset>* powerOffsets, int power, TowerScript* ts) {
    // Has to run before towerPowerOffsets is replaced: the old pattern is what tells it which
    // markers to clear, and those outside the new pattern would otherwise stay lit.
    CancelBuildTarget(ts);
    const bool canBuild = CanBuild();
    if (BuildMarker* m = buildMarker.get()) m->OverBuild(canBuild);
    if (powerOffsets) {
        towerPowerOffsets = *powerOffsets;
    } else {
        towerPowerOffsets.reset();
    }
    if (towerPowerOffsets && !HasWarp()) {
        // Walks a copy, so a change to the member during the walk cannot invalidate the loop.
        const std::vector<PowerOffset> pattern = *towerPowerOffsets;
        DoOverOffsetTiles(&pattern, [&](Tile& t) {
            BuildMarker* m = t.buildMarker.get();
            if (!m) return;
            // A tile with an enemy crystal shows the refusal look in place of the power preview.
            if (t.GetEnemy()) {
                m->OverBuild(false);
            } else {
                m->StartWillPowerUp(!canBuild, power);
            }
        });
    }
    if (!ts) return;
    if (ts->shiftX != 0 || ts->shiftY != 0) {
        // Water reverses the push: a tower with shiftX 1 previews a shift to the right on energy,
        // but 1 * -1 = -1, to the left, on water.
        const int dir = HasWaterField() ? -1 : 1;
        const auto& pattern = ts->shiftX != 0 ? shiftOffsetsX : shiftOffsetsY;
        DoOverOffsetTiles(&pattern, [&](Tile& t) {
            if (BuildMarker* m = t.buildMarker.get()) m->StartWillShift(ts->shiftX * dir, ts->shiftY * dir, canBuild);
        });
    }
    if (!ts->bombOffsets.empty()) {
        DoOverOffsetTiles(&ts->bombOffsets, [&](Tile& t) {
            if (BuildMarker* m = t.buildMarker.get()) m->StartWillBomb(canBuild);
        });
    }
}

// Needs the same tower that SetAsBuildTarget was given, since the shift and bomb tiles are found
// again from its values; only the power pattern is stored on the tile. With a null tower just this
// tile and the power pattern are cleared.
void Tile::CancelBuildTarget(TowerScript* ts) {
    if (BuildMarker* m = buildMarker.get()) m->CancelOverBuild(CanBuild());
    if (towerPowerOffsets) {
        const std::vector<PowerOffset> pattern = *towerPowerOffsets;
        DoOverOffsetTiles(&pattern, [](Tile& t) {
            if (BuildMarker* m = t.buildMarker.get()) {
                m->CancelWillPowerUp();
                // Returns each marker to its own tile's state, which also takes back the refusal
                // shown for an enemy crystal.
                m->CancelOverBuild(t.CanBuild());
            }
        });
        towerPowerOffsets.reset();
    }
    if (!ts) return;
    if (ts->shiftX != 0 || ts->shiftY != 0) {
        const auto& pattern = ts->shiftX != 0 ? shiftOffsetsX : shiftOffsetsY;
        DoOverOffsetTiles(&pattern, [](Tile& t) {
            if (BuildMarker* m = t.buildMarker.get()) m->CancelWillShift();
        });
    }
    if (!ts->bombOffsets.empty()) {
        DoOverOffsetTiles(&ts->bombOffsets, [](Tile& t) {
            if (BuildMarker* m = t.buildMarker.get()) m->CancelWillBomb();
        });
    }
}

// Returns what AttachToTile gives, or 0 when a warp is entered, there is no game manager or the
// object has no TowerScript. In the first two cases the tower is not made a child of the tile.
float Tile::Build(engine::GameObject& tower) {
    if (WarpScript* warp = GetWarp()) {
        warp->JumpWarp();
        return 0;
    }
    GameManager* gm = GameManager::instance;
    if (!gm) return 0;
    // Both bounds are included, so levels 24 and 40 get no creep here.
    if (gm->currentLvl >= 25 && gm->currentLvl <= 39) SpawnCreep();
    // From here on the tower is among the tile's children, so the queries made during AttachToTile
    // can find it.
    tower.set_parent(&game_object());
    const engine::Vec3 p = game_object().transform().position();
    tower.transform().set_position({p.x, p.y - 0.05f, p.z});
    if (engine::GameObject* berry = GetStrawberry()) {
        GameManager::GotStrawberry();
        if (auto* s = berry->get_component<StrawberryScript>()) s->KillMe();
    }
    TowerScript* ts = tower.get_component<TowerScript>();
    const float result = ts ? ts->AttachToTile(*this) : 0;
    if (BuildMarker* m = buildMarker.get()) m->CancelBuild();
    if (auto* sr = _spriterenderer.get()) {
        // Saved before hiding, one entry per tower built, for RestoreGroundAfterTower to pop.
        // Saving after the next line would record false every time and the ground would stay
        // hidden.
        groundBeforeTowers_.push_back(sr->enabled());
        sr->set_enabled(false);
    }
    if (engine::GameObject* r = GetResource()) {
        // Setting the reference is enough, as the component picks its look on its own update. A
        // null tower means the normal look.
        if (auto* look = r->get_component<CheckShiftResourceChange>()) look->ts = ts;
    }
    return result;
}

// Counterpart of the last step in Build: without a tower reference the component goes back to the
// normal look on its next update.
void Tile::ClearShiftLook() {
    if (engine::GameObject* r = GetResource()) {
        if (auto* look = r->get_component<CheckShiftResourceChange>()) look->ts.reset();
    }
}

}  // namespace qx
