// The board's geometry, its initialisation and the cell lookup.
#include "board/tileset.hpp"

#include <cmath>

#include "board/tile.hpp"
#include "board/toggle_rocks.hpp"
#include "engine/debug.hpp"
#include "engine/game_object.hpp"
#include "engine/world.hpp"
#include "flow/lvl_settings.hpp"
#include "pieces/tower_script.hpp"

namespace qx {

// Turns world positions into board cells and cells into tiles. Initialize reads each tile object's
// position, gives the tile its cell and fills map, startTilePos and allTiles; the lookups then
// read map. Any lookup made before start() triggers Initialize itself, so callers need not wait
// for it. After tiles change cells, RebuildTileMap must run before the next lookup.
engine::Vec3 Tileset::CellCentre(int x, int y) {
    constexpr float size = 1.2f;
    return {-kColumnOrigin + size * (static_cast<float>(x) + 0.5f), -kRowOrigin + size * (static_cast<float>(y) + 0.5f),
            0};
}

// Floor, not truncation, keeps positions just off the board outside it: with tileSize 1.2, x =
// -3.0 gives -0.08 and so column -1, where a plain cast would give 0.
int Tileset::GridX(float wx) const { return static_cast<int>(std::floor((wx + kColumnOrigin) / tileSize)); }
int Tileset::GridY(float wy) const { return static_cast<int>(std::floor((wy + kRowOrigin) / tileSize)); }

Tile* Tileset::GetTileAt(int x, int y, bool allowWrap) {
    if (!initialized) Initialize();
    if (edgeLoop && allowWrap) {
        // Column -1 becomes 4 and column 5 becomes 0. Only one width is added, so -6 stays
        // negative and the range check below turns it away.
        x = (x < 0 ? x + MAP_WIDTH : x) % MAP_WIDTH;
        y = (y < 0 ? y + MAP_HEIGHT : y) % MAP_HEIGHT;
    }
    if (x < 0 || x >= MAP_WIDTH || y < 0 || y >= MAP_HEIGHT) return nullptr;
    return map[static_cast<size_t>(x)][static_cast<size_t>(y)].get();
}

Tile* Tileset::GetTileAt(float x, float y, bool allowWrap) { return GetTileAt(GridX(x), GridY(y), allowWrap); }

Tile* Tileset::GetTileAt(engine::Vec3 at, bool allowWrap) { return GetTileAt(at.x, at.y, allowWrap); }

Tile* Tileset::GetTileAtOffset(int x, int y, const PowerOffset& o) {
    // Offsets shorter than the board keep the single added width in GetTileAt sufficient. The y
    // offset is subtracted: from row 2, an offset of 1 names row 1.
    if (o.x <= -MAP_WIDTH || o.x >= MAP_WIDTH || o.y <= -MAP_HEIGHT || o.y >= MAP_HEIGHT) return nullptr;
    return GetTileAt(x + o.x, y - o.y, true);
}

// Cells are overwritten, not cleared first, so a cell that no tile claims keeps its previous
// entry.
void Tileset::RebuildTileMap() {
    for (auto& ref : allTiles) {
        Tile* t = ref.get();
        if (!t || t->x < 0 || t->x >= MAP_WIDTH || t->y < 0 || t->y >= MAP_HEIGHT) continue;
        map[static_cast<size_t>(t->x)][static_cast<size_t>(t->y)] = ref;
    }
}

void Tileset::start() { Initialize(); }

void Tileset::Initialize() {
    allTiles.clear();
    for (auto& tileRow : tiles) {
        for (auto& object : tileRow.row) {
            engine::GameObject* o = object.get();
            Tile* tile = o ? o->get_component<Tile>() : nullptr;
            if (!tile) continue;
            const engine::Vec3 p = o->transform().position();
            const int cx = GridX(p.x), cy = GridY(p.y);
            if (cx < 0 || cx >= MAP_WIDTH || cy < 0 || cy >= MAP_HEIGHT) continue;
            tile->Init(*this, cx, cy);
            map[static_cast<size_t>(tile->x)][static_cast<size_t>(tile->y)] = tile;
            // These resting positions are the destinations that shifts and wind moves slide tiles
            // to.
            startTilePos[static_cast<size_t>(tile->x)][static_cast<size_t>(tile->y)] = p;
            allTiles.emplace_back(tile);
        }
    }
    if (initialized) return;
    // Set before the loop below, whose GetTileAt calls would otherwise start Initialize again
    // without end. A repeated call refreshes the tiles above but skips this one-time part.
    initialized = true;
    for (int x = 0; x < MAP_WIDTH; ++x) {
        for (int y = 0; y < MAP_HEIGHT; ++y) {
            Tile* t = GetTileAt(x, y, true);
            engine::GameObject* tower = t ? t->GetTower() : nullptr;
            if (auto* ts = tower ? tower->get_component<TowerScript>() : nullptr) ts->InitAsNotPlayers();
        }
    }
    allRocks.clear();
    for (auto* r : game_object().get_components_in_children<qx::ToggleRocks>(false)) allRocks.emplace_back(r);
    lvlSettings = world().find_object_of_type<LVLsettings>();
    if (LVLsettings* s = lvlSettings.get()) {
        edgeLoop = s->edgeLoop;
    } else {
        engine::Debug::Log("Mising LVLsettings");
    }
}

void Tileset::StartBuilding() {
    for (int x = 0; x < MAP_WIDTH; ++x) {
        for (int y = 0; y < MAP_HEIGHT; ++y) {
            if (Tile* t = GetTileAt(x, y, false)) t->StartBuilding();
        }
    }
}

void Tileset::CancelBuilding() {
    for (int x = 0; x < MAP_WIDTH; ++x) {
        for (int y = 0; y < MAP_HEIGHT; ++y) {
            if (Tile* t = GetTileAt(x, y, false)) t->CancelBuilding();
        }
    }
}

}  // namespace qx
