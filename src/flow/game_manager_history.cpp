// Undo: snapshots of every tile's resource kind and every house's arrivals, one per
// turn; taking back one turn, or all of them one every 0.1 s while the restart button is
// held.
//
// What a player expects of an undo: the board exactly as it was before the undone move.
// Every tile stands in its cell with its kind, its resource and its look; every house
// holds the arrivals it had; rocks, creep and worms are where they were; the tower is back
// on the belt to be placed again, and the turn count one less. What the move set off
// (sounds, flashes, shakes) is not played backwards.
//
// Each part of the board is put back where the rules keep it:
//
//   what is put back                    where
//   each tile's kind (power level)      here: the turn's snapshot (SaveHistory)
//   a field that does not count yet     here: the snapshot's fields (Tile::RestoreUncountedField)
//   mines running, and their links      here: the snapshot's mines (a mine on a field
//                                       need not be running)
//   each house's arrivals               here: the snapshot's houses
//   toggle rocks, raised or lowered     here: Tileset::ToggleRocks, then the undone
//                                       tower's tile shows its rock (TowerScript::DetachFromTile)
//   resources the wind moved            here: Tileset::ShiftResources backwards, by each
//                                       tile's wind history (board/tileset_shift.cpp)
//   the tower, back on the belt         TowerSpawnerPro::ReturnTower (input/)
//   a row or column a tower shifted     TowerScript::DetachFromTile -> Tile::UndoShift
//   rocks and creep a bomb cleared      TowerScript::DetachFromTile -> Tile::EnableObstacles,
//                                       by each tile's bomb count (board/tile_obstacles.cpp)
//   creep that grew in the turn         CreepSpreading::UndoTurn (pieces/), on onUndoTurn
//   worms' moves and the fields eaten   Worm::UndoTurn (pieces/), on onUndoTurn
//   the turn number                     GameManager::UndoTurn (flow/game_manager_turns.cpp)
//   the build button's lock             here: 0.22 s more for every undo
#include <cmath>

#include "audio/sounds.hpp"
#include "board/tile.hpp"
#include "board/tileset.hpp"
#include "engine/debug.hpp"
#include "engine/game_object.hpp"
#include "engine/ui/ui.hpp"
#include "engine/world.hpp"
#include "flow/game_manager.hpp"
#include "flow/lvl_settings.hpp"
#include "input/tower_spawner_pro.hpp"
#include "pieces/house_script.hpp"
#include "pieces/mine_script.hpp"

namespace qx {

namespace {

Tile* TileOfRow(Tileset& board, size_t r, size_t c) {
    if (r >= board.tiles.size() || c >= board.tiles[r].row.size()) return nullptr;
    engine::GameObject* o = board.tiles[r].row[c].get();
    return o ? o->get_component<Tile>() : nullptr;
}

}  // namespace

void GameManager::SaveHistory() {
    engine::Debug::Log("SaveHistory " + std::to_string(backHistory.size()));
    TilePart tilePart{};
    FieldPart fieldPart{};
    MinePart minePart;
    if (Tileset* board = tileset.get()) {
        for (size_t r = 0; r < tilePart.size(); ++r) {
            for (size_t c = 0; c < tilePart[r].size(); ++c) {
                if (Tile* t = TileOfRow(*board, r, c)) {
                    tilePart[r][c] = t->powerLvl;
                    fieldPart[r][c] = t->UncountedFieldKind();
                    if (MineScript* m = t->GetMine()) {
                        const HouseScript* h = m->houseScript.get();
                        minePart.push_back({m, h && h->powered, m->poweredBy, m->powers});
                    }
                }
            }
        }
    }
    HousePart housePart;
    for (auto& ref : houses) {
        engine::GameObject* o = ref.get();
        HouseScript* h = o ? o->get_component<HouseScript>() : nullptr;
        housePart.push_back(h ? h->currentResources : std::vector<int>{});
    }
    backHistory.push_back(tilePart);
    fieldHistory.push_back(fieldPart);
    mineHistory.push_back(std::move(minePart));
    houseHistory.push_back(std::move(housePart));
}

void GameManager::restartSingle() {
    TowerSpawnerPro* spawner = towerspawner.get();
    if (spawner) spawner->ReturnTower();
    if (buildTowers.empty()) {
        ReturnTower();
        return;
    }
    restartUsed = true;
    buildTowerButtonLockTime += 0.22f;
    Tileset* board = tileset.get();
    if (board) board->ToggleRocks(1.0f / 15.0f);
    StopNextTurn();
    if (board) {
        const LVLsettings* settings = lvlmanager();
        board->ShiftResources(settings ? -settings->windStepX() : 0, settings ? -settings->windStepY() : 0, true);
    }
    UndoTurn();
    LockCurrentTower();
    const ButtonTowerPair last = buildTowers.back();
    buildTowers.pop_back();
    if (engine::GameObject* tower = last.tower.get(); tower && spawner) spawner->ReturnTower(last.button.get(), *tower);
    --firstLockedButton;

    // An undo before the turn's snapshot exists restores nothing rather than a wrong
    // board.
    if (!backHistory.empty()) backHistory.pop_back();
    if (!fieldHistory.empty()) fieldHistory.pop_back();
    if (!mineHistory.empty()) mineHistory.pop_back();
    engine::Debug::Log("UndoHistory " + std::to_string(backHistory.size()));
    if (board && !backHistory.empty()) {
        const TilePart& now = backHistory.back();
        const FieldPart* fields = fieldHistory.size() == backHistory.size() ? &fieldHistory.back() : nullptr;
        for (size_t r = 0; r < now.size(); ++r) {
            for (size_t c = 0; c < now[r].size(); ++c) {
                Tile* t = TileOfRow(*board, r, c);
                if (!t) continue;
                const int field = fields ? (*fields)[r][c] : 0;
                if (now[r][c] == 0 && field != 0) {
                    t->RestoreUncountedField(field);
                } else {
                    t->PowerChange(nullptr, now[r][c], true);
                }
            }
        }
        if (mineHistory.size() == backHistory.size()) {
            for (const MineState& state : mineHistory.back()) {
                MineScript* m = state.mine.get();
                if (!m) continue;
                if (HouseScript* h = m->houseScript.get()) h->powered = state.running;
                m->poweredBy = state.poweredBy;
                m->powers = state.powers;
            }
        }
    }
    if (houseHistory.size() >= 2) {
        const HousePart& now = houseHistory[houseHistory.size() - 2];
        for (size_t i = 0; i < houses.size() && i < now.size(); ++i) {
            engine::GameObject* o = houses[i].get();
            HouseScript* h = o ? o->get_component<HouseScript>() : nullptr;
            if (!h) continue;
            h->currentResources = now[i];
            h->UpdateResources(0);
        }
    }
    if (!houseHistory.empty()) houseHistory.pop_back();
    if (buildTowers.empty()) SetRestartInteractable(false);
}

void GameManager::Restart() {
    const LVLsettings* settings = lvlmanager();
    if (!canDoActions || restartButtonLockTimer > 0 || (settings && settings->creepInterface)) return;
    Sounds::PlayButtonClick();
    restartSingle();
}

bool GameManager::RestartAll() {
    const LVLsettings* settings = lvlmanager();
    if (!canDoActions || restartButtonLockTimer > 0 || (settings && settings->creepInterface)) return false;
    const bool built = !buildTowers.empty();
    TowerSpawnerPro* spawner = towerspawner.get();
    const bool returned = spawner && spawner->ReturnTower();
    if (!built) return returned;
    // One undo run at a time: each call stops the run under way and starts its own, which
    // undoes a turn at once. A hold calls this once and keeps the pace of a turn every
    // 0.1 s; a hard press held on calls it every frame, and so undoes a turn every frame.
    if (restartAllRoutine_) stop_routine(restartAllRoutine_);
    restartAllRoutine_ = start_routine(restartCoo());
    SetRestartInteractable(false);
    restartUsed = true;
    return true;
}

engine::Routine GameManager::restartCoo() {
    while (!buildTowers.empty()) {
        restartSingle();
        co_await engine::wait_seconds(0.1f);
    }
    co_await engine::next_frame();
    restartAllRoutine_ = {};
}

void GameManager::checkHoldRestart() {
    engine::Button* b = restartButton.get();
    if (!restartDown && b && b->interactable) restartDown = true;
}

void GameManager::checkUpRestart() { restartDown = false; }

}  // namespace qx
