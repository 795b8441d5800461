// The store of player progress (levels won, collectibles, winter progress, language,
// towers built), kept in memory for the whole run and written to the progress file.
#pragma once

#include <string>
#include <vector>

#include "engine/component.hpp"

namespace qx {

class SaveControl : public engine::Component {
public:
    static SaveControl* instance;

    // Per-level marks, indexed by level number (100 entries after start-up).
    std::vector<int> towersUsedToWin;
    static std::vector<int> strawberryGot;
    static std::vector<int> warpGot;
    static std::vector<int> easterGot;

    int languageChosen = -1;
    int winterLevelUnlocked = 0;
    bool warpSwitchesUnlocked = false;
    int ancientUpdateCheck = 0;

    // Content.
    std::string saveVersion;
    int lastLevelId = 0;
    std::vector<int> StrawberriesLevels, WarpLevels, easterLevels, IntermissionLevels;

    int TowersBuild() const { return towersBuild_; }
    void OnTowerBuild() { ++towersBuild_; }

    void Save();
    void Save(bool saveToCloud);
    void Load();
    int LastWonLevel();
    int CountStrawberries() const;
    void UpdateSaveStatus(int currentLvl, int strawberryGotHere, int warpGotHere, int easterGotHere,
                          int languageChosenHere, bool wonLVL);
    void UpdateSaveStatusWinter(int currentLvl, int languageChosenHere);

    static void ResetProgress();
    static void SetWarpSwitchesUnlocked();

protected:
    void awake() override;
    void on_destroy() override;

private:
    int towersBuild_ = 0;
};

}  // namespace qx
