/*
 * Compares the turn number and the list of built towers with those it last stored, once per late
 * update, and calls print with the board's text when either has changed.
 */
#include "content/dev/board_printer.hpp"

#include "board/board_text.hpp"
#include "board/tileset.hpp"
#include "engine/world.hpp"
#include "flow/game_manager.hpp"

namespace qx::content {

void BoardPrinter::late_update() {
    const GameManager* gm = GameManager::instance;
    const Tileset* board = gm ? gm->tileset.get() : nullptr;
    if (!board || !print) return;
    std::vector<std::pair<int, int>> moves;
    for (const ButtonTowerPair& p : gm->buildTowers) moves.emplace_back(p.x, p.y);
    // A new level starts from what its file says; only what play changes is printed.
    if (const std::string& scene = world().scenes().active_scene(); scene != scene_) {
        scene_ = scene;
        turn_ = gm->turnId;
        moves_ = moves;
        return;
    }
    // Returns without storing anything while a turn is running, so the change is still noticed
    // once the turn has ended.
    if (gm->TurnInProgress() || (gm->turnId == turn_ && moves == moves_)) return;
    // Must be worked out before turn_ is overwritten: going from 3 to 2 reads "after an undo, at
    // turn 2".
    const std::string when = gm->turnId < turn_ ? "after an undo, at turn " + std::to_string(gm->turnId)
                                                : "after turn " + std::to_string(gm->turnId);
    turn_ = gm->turnId;
    moves_ = std::move(moves);
    print(when, LevelText(*board));
}

}  // namespace qx::content
