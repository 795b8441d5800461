// The board: 5 columns by 4 rows of tile objects and the cell map that says which tile
// object stands in which cell now. Tile objects never change during a level; shifts and
// the wind move them to other cells and the map is rebuilt after every move.
#pragma once

#include <array>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"
#include "engine/routine.hpp"
#include "pieces/power_offset.hpp"

namespace engine {
class GameObject;
}

namespace qx {

class Tile;
class ToggleRocks;
class TowerScript;
class LVLsettings;

struct TileRow {
    std::vector<engine::Ref<engine::GameObject>> row;
};

class Tileset : public engine::Component {
public:
    static constexpr int MAP_WIDTH = 5;
    static constexpr int MAP_HEIGHT = 4;
    static constexpr float kColumnOrigin = 2.9f;
    static constexpr float kRowOrigin = 2.5f;

    std::vector<TileRow> tiles;
    std::vector<engine::Ref<qx::ToggleRocks>> allRocks;
    std::vector<engine::Ref<Tile>> allTiles;
    std::array<std::array<engine::Ref<Tile>, MAP_HEIGHT>, MAP_WIDTH> map{};
    std::array<std::array<engine::Vec3, MAP_HEIGHT>, MAP_WIDTH> startTilePos{};
    float tileSize = 1.2f;
    bool initialized = false;
    bool edgeLoop = false;
    engine::Ref<LVLsettings> lvlSettings;
    std::vector<engine::Ref<Tile>> willPowerTiles;
    // Every forward wind pass not yet taken back, oldest first: the tiles it recorded a
    // history entry for, in the order it recorded them. Taking a pass back visits them
    // in the opposite order, so that on a looping board a resource moved twice in one
    // pass, or moved and then refused, goes back exactly as it came.
    std::vector<std::vector<engine::Ref<Tile>>> windPasses;

    // The world position of the centre of cell (x, y) on a board at the origin.
    static engine::Vec3 CellCentre(int x, int y);

    int GridX(float x) const;
    int GridY(float y) const;
    Tile* GetTileAt(int x, int y, bool allowWrap);
    Tile* GetTileAt(float x, float y, bool allowWrap);
    Tile* GetTileAt(engine::Vec3 at, bool allowWrap);
    // The tile a pattern cell names from cell (x, y) (wrapping on a looping board); none
    // for an offset that no board can reach, however large.
    Tile* GetTileAtOffset(int x, int y, const PowerOffset& offset);
    void RebuildTileMap();
    void Initialize();

    // ---- power ----
    float ChangeTilesPower(TowerScript* tower, Tile& startTile, int powerChange,
                           const std::vector<PowerOffset>& offsets);
    std::vector<engine::GameObject*>& WillPowerRocks(std::vector<engine::GameObject*>& rocks, Tile& startTile,
                                                     TowerScript& tower);

    // ---- building ----
    void StartBuilding();
    void CancelBuilding();

    // ---- rocks ----
    bool hasRocks() const { return !allRocks.empty(); }
    void ToggleRocks(float delay);
    void ToggleRocksInternal();

    // ---- shifting and wind ----
    void ShiftTiles(Tile& from, int shiftX, int shiftY, bool undo);
    void ShiftResources(int shiftX, int shiftY, bool undo);
    bool ShiftResourceIfPossible(int ox, int oy, int shiftX, int shiftY, float moveDuration);

protected:
    void start() override;

private:
    engine::Routine ToggleRocksDelayed(float delay);
    void WillPowerRocksInternal(std::vector<engine::GameObject*>& rocks, Tile& startTile, TowerScript& tower);
    void MoveTileWrapping(Tile& t, engine::Vec3 from_cell, engine::Vec3 to_cell, engine::Vec3 step);
    void TakeBackWindPass(int shiftX, int shiftY);
    void SwapWithTileAt(Tile& s, int tx, int ty, float moveDuration);
    void ShakeRefusedResource(Tile& s, int shiftX, int shiftY);
};

}  // namespace qx
