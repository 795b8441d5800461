// A level as its file describes it, checked and complete: the 20 cells and what stands
// on each, the pieces' settings, the level settings and the recorded solution. The
// builder turns it into scene objects; nothing here refers to the scene.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.hpp"
#include "pieces/power_offset.hpp"

namespace qx::content {

struct Cell {
    int x = 0, y = 0;
    bool operator==(const Cell&) const = default;
};

enum class PieceType {
    energy,         // E  an energy field
    water,          // W  a water field
    rock,           // R  fixed rocks
    toggleRaised,   // T  rocks that rise and fall, raised at the start
    toggleLowered,  // L  the same, lowered at the start
    crystalRock,    // X  rocks with an enemy crystal
    creep,          // C
    strawberry,     // S
    hidden,         // ?  the hidden character
    pyramidSwitch,  // P  the switch that opens the pyramid (the pyramid level only)
    house,          // a name from [house.*]
    tower,          // a name from [tower.*]
    mine,           // a name from [mine.*]
    warpSwitch,     // a name from [warp.*]
    wormPart,       // a worm's name (its head) or name + number (its segments)
};

struct Piece {
    PieceType type;
    std::string name;  // named pieces only
    int segment = 0;   // worm parts: 0 the head, 1 the neck, ...
};

struct CellContent {
    bool hole = false;  // the tile is there but inactive
    std::vector<Piece> pieces;  // in the order the tile's children get
};

struct HouseData {
    std::vector<int> needs;  // 1 energy, -1 water
    int size = 1;
    bool creep = false;
    bool ignorResourceType = false;
    std::string look = "house";  // "house", "house_2", "house_3" or "rocket"
};

struct TowerData {
    int kind = 0;
    std::optional<std::vector<PowerOffset>> powerOffsets, bombOffsets;
    std::optional<int> shiftX, shiftY;
};

struct MineData {
    std::vector<PowerOffset> powerOffsets;
};

struct WarpData {
    int warpZoneNumber = 0;
    int line = 0;  // of warpZoneNumber, for a zone the game does not have
    std::vector<int> needs;
    int size = 1;
    bool forceSwitchEnabled = false;
};

struct WormData {
    int turnOrder = 0;
    int moveCount = 2;
    int segmentCount = 0;
};

struct SettingsData {
    int level = 0;
    std::string levelName;
    std::array<int, 5> towerPrefab{-1, -1, -1, -1, -1};
    bool loopTowers = false;
    engine::Vec2 windDirection{0, 0};
    bool edgeLoop = false;
    bool creepInterface = false;
    std::array<std::optional<Cell>, 5> autoMoveTargets{};
};

struct SolutionStep {
    enum class Action { build };
    Action action = Action::build;
    Cell cell;
    int line = 0;
};

struct LevelData {
    std::string source;
    SettingsData settings;
    std::array<std::array<CellContent, 4>, 5> cells{};  // [x][y]
    std::map<std::string, HouseData> houses;
    std::map<std::string, TowerData> towers;
    std::map<std::string, MineData> mines;
    std::map<std::string, WarpData> warps;
    std::map<std::string, WormData> worms;
    std::vector<SolutionStep> solution;
    // The pyramid level: the cell in the middle of the pyramid's bottom row. Its four
    // hidden characters, in reading order, stand for the four levels that hide one.
    std::optional<Cell> pyramid;

    // Where each named piece stands (worm parts under "name" and "name<segment>").
    std::map<std::string, Cell> placed;
};

}  // namespace qx::content
