// content/game.toml: the game as a whole.
//
//   [levels]
//   lastLevelId = 78              # winning it shows the end screen
//   lastLevelIdBEFOREFAKE = 66    # winning it shows the false ending
//   openLastLevel = true          # a run opens the first level not yet won
//   minLevelToUnlockWarp = 20
//
//   [progress]
//   saveVersion = ""              # playerInfo<saveVersion>.dat
//   StrawberriesLevels = [3, 8]   # levels 0 ... 99
//   WarpLevels = [22]
//   easterLevels = [12, 33, 49, 61]   # exactly four
//   IntermissionLevels = [10, 77]     # at most five
//
// A fault refuses the file as a whole with one line "file:line: fault".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qx::content {

struct GameSettings {
    int lastLevelId = 78;
    int lastLevelIdBEFOREFAKE = -1;
    bool openLastLevel = true;
    int minLevelToUnlockWarp = 20;
    std::string saveVersion;
    std::vector<int> StrawberriesLevels, WarpLevels, easterLevels, IntermissionLevels;

    // Throws ContentError for a missing or malformed file.
    static GameSettings load(const std::string& path);
    static GameSettings parse(std::string_view text, const std::string& source);
};

}  // namespace qx::content
