// The turn cycle: a placed tower starts a turn; once its effects have played out the
// next-turn callbacks run (creep first, then worms by turnOrder), the rocks toggle and
// the next tower is handed out.
#include <algorithm>

#include "board/tile.hpp"
#include "board/tileset.hpp"
#include "engine/debug.hpp"
#include "engine/world.hpp"
#include "flow/game_manager.hpp"
#include "menus/services_manager.hpp"
#include "pieces/worm.hpp"
#include "progress/save_control.hpp"

namespace qx {

// The tower is recorded with its button and tile position before the tile reacts to it.
void GameManager::TowerBuild(EventTriggerProxy* button, engine::GameObject& tower, Tile& tile) {
    buildTowers.push_back({engine::Ref<EventTriggerProxy>(button), engine::Ref<engine::GameObject>(&tower), tile.x, tile.y});
    // Build returns how long its effects last. If that is 0.5, the turn begins after 0.7 seconds
    // and restart stays locked for about 0.73.
    const float d = tile.Build(tower) + 0.2f;
    ScreenShake(0.08f);
    setLockRestartFor(d + 1.0f / 30.0f);
    // A tile with a warp starts no turn.
    if (!tile.HasWarp()) nextTurnRoutine = start_routine(NextTurnCoo(d));
    if (SaveControl* store = SaveControl::instance) {
        store->OnTowerBuild();
        if (store->TowersBuild() >= 100) ServicesManager::UnlockBuilderAchievement();
    }
}

engine::Routine GameManager::NextTurnCoo(float delay) {
    co_await engine::wait_seconds(delay);
    NextTurn();
    if (Tileset* board = tileset.get()) board->ToggleRocks(0.7f);
    // Waits out what is left of the restart lock, but at least a thirtieth of a second, before the
    // next tower is handed out.
    timeToSave = std::max(restartButtonLockTimer, 1.0f / 30.0f);
    co_await engine::wait_seconds(timeToSave);
    UnlockNextTower(false);
    // From here StopNextTurn no longer reaches this routine; nothing but a last idle frame
    // remains.
    nextTurnRoutine = {};
    co_await engine::next_frame();
}

void GameManager::StopNextTurn() {
    if (nextTurnRoutine) stop_routine(nextTurnRoutine);
    nextTurnRoutine = {};
}

// Besides the routines, either lock timer still running counts as a turn in progress.
bool GameManager::TurnInProgress() const {
    const auto& r = world().routines();
    return r.is_running(nextTurnRoutine) || r.is_running(restartAllRoutine_) || restartButtonLockTimer > 0 ||
           buildTowerButtonLockTime > 0;
}

void GameManager::NextTurn() {
    if (!onNextTurn.empty()) {
        // SortDelegates returns a copy, so callbacks may subscribe or unsubscribe during the loop.
        // The owner is tested again because an earlier callback may have destroyed it.
        for (auto& c : SortDelegates(onNextTurn)) {
            if (c.owner) c.call(turnId);
        }
    }
    engine::Debug::Log("Next turn " + std::to_string(turnId));
    ++turnId;
}

void GameManager::UndoTurn() {
    // Lowered first, so undo callbacks get the number the turn ran with: turn 3 leaves turnId at
    // 4, and undoing it passes 3.
    --turnId;
    engine::Debug::Log("Undo turn " + std::to_string(turnId));
    if (!onUndoTurn.empty()) {
        for (auto& c : SortDelegates(onUndoTurn)) {
            if (c.owner) c.call(turnId);
        }
    }
}

std::vector<TurnCallback> GameManager::SortDelegates(const TurnCallbacks& delegates) {
    std::vector<TurnCallback> out;
    for (const auto& c : delegates.entries()) {
        if (c.owner) out.push_back(c);
    }
    // Whatever is not a worm gets -1 and runs first; equal keys keep their order of subscription.
    auto key = [](const TurnCallback& c) {
        const auto* w = dynamic_cast<const Worm*>(c.owner.get());
        return w ? w->turnOrder : -1;
    };
    std::stable_sort(out.begin(), out.end(), [&](const TurnCallback& a, const TurnCallback& b) {
        return key(a) < key(b);
    });
    return out;
}

}  // namespace qx
