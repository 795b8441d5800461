// Shifts started from a tile, bombs hitting it and their undo, and the tile-creep
// decoration.
#include "board/tile.hpp"
#include "board/tileset.hpp"
#include "engine/game_object.hpp"
#include "engine/world.hpp"
#include "flow/game_manager.hpp"
#include "pieces/worm.hpp"

namespace qx {

void Tile::Shift(int sx, int sy) {
    if (sx == 0 && sy == 0) return;
    if (qx::Tileset* board = Tileset()) board->ShiftTiles(*this, sx, sy, false);
}

void Tile::UndoShift(int sx, int sy) {
    if (sx == 0 && sy == 0) return;
    if (qx::Tileset* board = Tileset()) board->ShiftTiles(*this, sx, sy, false);
}

namespace {

bool IsObstacle(const engine::GameObject& c) { return c.compare_tag("Blocker") || c.compare_tag("Creep"); }

// The direct children now, so that what the walk changes does not disturb it.
std::vector<engine::Ref<engine::GameObject>> Children(engine::GameObject& o) {
    std::vector<engine::Ref<engine::GameObject>> out;
    for (const auto& c : o.children()) {
        if (c->state() != engine::GameObject::State::destroyed) out.emplace_back(c.get());
    }
    return out;
}

}  // namespace

void Tile::DisableObstacles() {
    bool hadObstacles = false;
    for (auto& ref : Children(game_object())) {
        engine::GameObject* c = ref.get();
        if (!c) continue;
        if (IsObstacle(*c)) {
            hadObstacles = true;
            c->set_active(false);
        } else if (c->compare_tag("Worm")) {
            if (auto* w = c->get_component<Worm>()) w->OnBombed();
        }
    }
    if (hadObstacles) GameManager::spawnExplosion(&game_object().transform(), false);
    ++disableObstacleCount;
}

// Bombs whose patterns overlap on this tile each count here; only the undo of the last
// one still in effect brings the rocks and creep back, so undoing a later bomb never
// restores what an earlier one cleared.
void Tile::EnableObstacles() {
    if (disableObstacleCount > 0) --disableObstacleCount;
    const bool restore = disableObstacleCount == 0;
    bool hadObstacles = false;
    for (auto& ref : Children(game_object())) {
        engine::GameObject* c = ref.get();
        if (!c) continue;
        if (IsObstacle(*c)) {
            hadObstacles = true;
            if (restore) c->set_active(true);
        } else if (c->compare_tag("Worm")) {
            if (auto* w = c->get_component<Worm>()) w->OnUndoBombed();
        }
    }
    if (hadObstacles && restore) GameManager::spawnExplosion(&game_object().transform(), true);
}

void Tile::SpawnCreep() {
    if (hasCreep) return;
    GameManager* gm = GameManager::instance;
    if (!gm || !gm->towerCreepPrefab) return;
    const engine::Vec3 p = game_object().transform().position();
    world().instantiate(*gm->towerCreepPrefab, {p.x, p.y - 0.05f, p.z}, 0, &game_object());
    hasCreep = true;
}

}  // namespace qx
