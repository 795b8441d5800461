// The progress record that goes to and from the progress file.
#pragma once

#include <optional>
#include <vector>

namespace qx {

// A list that the record lacks is none (the file holds a null in its place).
class PlayerData {
public:
    std::optional<std::vector<int>> towersUsedToWin;
    std::optional<std::vector<int>> strawberryGot = std::vector<int>{};
    std::optional<std::vector<int>> warpGot = std::vector<int>{};
    std::optional<std::vector<int>> easterGot = std::vector<int>{};
    int languageChosen = 0;
    int ancientUpdateCheck = 0;
    bool warpSwitchesUnlocked = false;
    int towersBuild = 0;
    int winterLevelUnlocked = 0;

    bool operator==(const PlayerData&) const = default;
};

}  // namespace qx
