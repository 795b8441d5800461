/*
 * Grows creep from its own tile to the four neighbours on each turn and takes that growth back on
 * undo. The game manager's turn events drive Turn and UndoTurn, which share one record per turn id
 * holding the pieces spawned and the houses creeped. Each spawned piece that has this component
 * listens and keeps records of its own, so the spread is carried on piece by piece.
 */
#include "pieces/creep_spreading.hpp"

#include "board/tile.hpp"
#include "board/tileset.hpp"
#include "engine/debug.hpp"
#include "engine/game_object.hpp"
#include "engine/render/animator.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/world.hpp"
#include "flow/game_manager.hpp"
#include "pieces/house_script.hpp"

namespace qx {

void CreepSpreading::start() {
    gm = GameManager::instance;
    if (GameManager* g = gm.get()) {
        g->onNextTurn.add(*this, [this](int id) { Turn(id); });
        g->onUndoTurn.add(*this, [this](int id) { UndoTurn(id); });
    } else {
        engine::Debug::LogWarning("Missing GameManager");
    }
    engine::GameObject* boardObject = world().find_with_tag("Tileset");
    tileset = boardObject ? boardObject->get_component<qx::Tileset>() : nullptr;
    if (qx::Tileset* board = tileset.get()) {
        // SpawnCreep assigns a new piece its tile, because the piece starts out at its parent's
        // position and a lookup there could find the parent's tile. Only a piece without a tile
        // looks up its own position.
        if (!tile) tile = board->GetTileAt(game_object().transform().position(), true);
        if (!tile) engine::Debug::LogWarning("Invalid position?");
    } else {
        engine::Debug::LogWarning("Missing Tileset");
    }
    animator = game_object().get_component_in_children<engine::Animator>(true);
    if (!animator) engine::Debug::LogWarning("Missing animator!");
    for (int i = 0; i < kTurnRecords; ++i) turnChanges.emplace_back();
}

// The handlers capture this object, so they must be removed before it goes.
void CreepSpreading::on_destroy() {
    if (GameManager* g = gm.get()) {
        g->onNextTurn.remove(*this);
        g->onUndoTurn.remove(*this);
    }
}

// A level may play more turns than the records made at the start cover; the records
// grow with it so that every turn can still be taken back.
CreepSpreading::TurnChange* CreepSpreading::Record(int turnId) {
    // A turn id is used as an index: with 10 records, turn 12 adds three, making 13.
    if (turnId < 0) return nullptr;
    while (static_cast<int>(turnChanges.size()) <= turnId) turnChanges.emplace_back();
    return &turnChanges[static_cast<size_t>(turnId)];
}

void CreepSpreading::Turn(int turnId) {
    Tile* from = tile.get();
    if (!from) return;
    TurnChange* tc = Record(turnId);
    if (!tc) return;
    // Cleared before the checks that may end the turn early, so a turn id played again after an
    // undo, or while the piece is inactive, does not keep old entries.
    tc->childrenCreep.clear();
    tc->creepedHouses.clear();
    if (!game_object().active_in_hierarchy()) return;
    qx::Tileset* board = tileset.get();
    if (!board) return;
    const int x = from->x, y = from->y;
    bool grew = false;
    // The `|=` makes all four calls run; a short-circuiting `||` would stop at the first neighbour
    // that took the creep.
    grew |= TrySpread(*from, board->GetTileAt(x, y + 1, true), *tc);
    grew |= TrySpread(*from, board->GetTileAt(x, y - 1, true), *tc);
    grew |= TrySpread(*from, board->GetTileAt(x + 1, y, true), *tc);
    grew |= TrySpread(*from, board->GetTileAt(x - 1, y, true), *tc);
    if (grew) {
        if (engine::Animator* a = animator.get()) a->set_trigger("spread");
    }
}

bool CreepSpreading::TrySpread(Tile& from, Tile* to, TurnChange& tc) {
    if (!creepPrefab) return false;
    if (!to || to->HasCreep() || to->HasRocks() || to->HasTower() || to->HasWorm()) return false;
    if (engine::GameObject* houseObject = to->GetHouse()) {
        HouseScript* house = houseObject->get_component<HouseScript>();
        if (house) {
            // A house that is powered, about to be powered or a mine keeps the creep off its tile.
            // Another house is creeped and recorded, so that undo can release it.
            if (house->powered || house->pendingPowered || house->isMine) return false;
            house->SetCreeped(true);
            tc.creepedHouses.emplace_back(house);
        }
    }
    tc.childrenCreep.emplace_back(&SpawnCreep(from, *to));
    return true;
}

engine::GameObject& CreepSpreading::SpawnCreep(Tile& from, Tile& to) {
    const engine::Vec3 start = from.game_object().transform().position();
    const engine::Vec3 target = to.game_object().transform().position();
    engine::GameObject& made = world().instantiate(*creepPrefab, start, 0, &to.game_object());
    if (auto* c = made.get_component<CreepSpreading>()) {
        // The tile is looked up at the target, not at the piece, which is still at the start of
        // its half-second move.
        if (qx::Tileset* board = tileset.get()) c->tile = board->GetTileAt(target, true);
    }
    to.HideResourceAfterCreep();
    made.transform().set_local_scale({0.4f, 0.4f, 0.4f});
    auto& tweens = world().tweens();
    tweens.move(made, target, 0.5f).set_ease(engine::Ease::OutCubic);
    tweens.scale(made, engine::Vec3{1, 1, 1}, 0.5f).set_ease(engine::Ease::OutSine);
    return made;
}

// Reverses what this piece did in the given turn. Later turns have to be undone first, since a
// destroyed child takes its own records, and with them the means to undo its spread, along.
void CreepSpreading::UndoTurn(int turnId) {
    if (!tile) return;
    TurnChange* tc = Record(turnId);
    if (!tc) return;
    for (auto& ref : tc->childrenCreep) {
        engine::GameObject* c = ref.get();
        if (!c) continue;
        // The child knows which tile it covered, so the resource is shown again before the child
        // is destroyed.
        if (auto* spread = c->get_component<CreepSpreading>()) {
            if (Tile* t = spread->tile.get()) t->ShowResourceAfterCreep();
        }
        world().destroy(*c);
    }
    tc->childrenCreep.clear();
    for (auto& ref : tc->creepedHouses) {
        if (HouseScript* h = ref.get()) h->SetCreeped(false);
    }
    // With both lists emptied, a second undo of the same turn finds nothing to do.
    tc->creepedHouses.clear();
}

}  // namespace qx
