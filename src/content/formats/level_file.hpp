// Level files (content/levels/*.toml): one hand-edited file per level scene.
//
//   board = """
//   E     .    W     .    .       # the top row (row 3) first, five cells a line
//   mill  E+T  .     R    w2
//   E     .    X     w    w1
//   .     C    S     E    ?
//   """
//   solution = ["build 1 3", "build 3 0"]   # "build X Y", cells counted from bottom left
//
//   [settings]
//   level = 4
//   levelName = "5"
//   towerPrefab1 = "arc"          # kind names, "none" or -1 ... 5
//   towerPrefab2 = "side"
//   loopTowers = false
//   windDirection = [0, 0]
//   edgeLoop = false
//   creepInterface = false
//   autoMoveTargets = [[1, 3], "none"]
//
//   [house.mill]                  # needs: "energy"/"E", "water"/"W"
//   needs = ["energy", "water"]
//   size = 2                      # 1, 2, 3 or -1: the resource look on its tile
//   creep = false
//   ignorResourceType = false
//   look = "house_2"              # "house", "house_2", "house_3" or "rocket"
//
//   [worm.w]                      # w is the head, w1 the neck, w2 ... the tail
//   turnOrder = 1
//   moveCount = 2
//
// Cell codes, joined by "+" for several pieces in one cell (their order is the order
// of the tile's children): "." nothing, "_" a hole (an inactive tile), E energy field,
// W water field, R rocks, T toggle rocks raised, L toggle rocks lowered, X rocks with
// an enemy crystal, C creep, S strawberry, ? the hidden character, and the names of
// the pieces in the [house.*], [tower.*], [mine.*], [warp.*] and [worm.*] tables:
//
//   [tower.t]  kind = "arc"; optional power, bomb, shiftX, shiftY override the kind's
//   [mine.m]   power = """ ... """ (a pattern, as in content/towers.toml)
//   [warp.p]   warpZoneNumber = 3; needs = [...]; size; forceSwitchEnabled
//
// A file with any fault is refused as a whole with one line "file:line: fault".
#pragma once

#include <string>
#include <string_view>

#include "content/formats/level_data.hpp"

namespace qx::content {

class LevelFile {
public:
    // Throws ContentError ("file:line: fault") for a missing or malformed file.
    static LevelData load(const std::string& path);
    static LevelData parse(std::string_view text, const std::string& source);
};

}  // namespace qx::content
