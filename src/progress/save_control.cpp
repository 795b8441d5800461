#include "progress/save_control.hpp"

#include <algorithm>

#include "engine/world.hpp"

namespace qx {

// In-memory progress only: the progress file comes with the progress work.
SaveControl* SaveControl::instance = nullptr;
std::vector<int> SaveControl::strawberryGot;
std::vector<int> SaveControl::warpGot;
std::vector<int> SaveControl::easterGot;

void SaveControl::awake() {
    if (instance) {
        world().destroy(*this);
        return;
    }
    instance = this;
    towersUsedToWin.assign(100, -1);
    strawberryGot.assign(100, -1);
    warpGot.assign(100, -1);
    easterGot.assign(100, -1);
    for (int l : StrawberriesLevels) if (l >= 0 && l < 100 && strawberryGot[l] <= 0) strawberryGot[l] = 0;
    for (int l : WarpLevels) if (l >= 0 && l < 100 && warpGot[l] <= 0) warpGot[l] = 0;
    for (int l : easterLevels) if (l >= 0 && l < 100 && easterGot[l] <= 0) easterGot[l] = 0;
    winterLevelUnlocked = 0;
}

void SaveControl::on_destroy() {
    if (instance == this) instance = nullptr;
}

void SaveControl::Save() { Save(true); }
void SaveControl::Save(bool) {}
void SaveControl::Load() {}

int SaveControl::LastWonLevel() {
    Load();
    for (int i = 0; i < 100 && i < static_cast<int>(towersUsedToWin.size()); ++i) {
        if (towersUsedToWin[i] == -1) return i;
    }
    return 100;
}

int SaveControl::CountStrawberries() const {
    return static_cast<int>(std::count_if(strawberryGot.begin(), strawberryGot.end(), [](int m) { return m > 0; }));
}

void SaveControl::UpdateSaveStatus(int lvl, int s, int w, int e, int lang, bool won) {
    if (lvl < 0 || lvl >= static_cast<int>(towersUsedToWin.size())) return;
    if (won) towersUsedToWin[lvl] = 1;
    strawberryGot[lvl] = std::max(strawberryGot[lvl], s);
    warpGot[lvl] = std::max(warpGot[lvl], w);
    easterGot[lvl] = std::max(easterGot[lvl], e);
    languageChosen = lang;
}

void SaveControl::UpdateSaveStatusWinter(int lvl, int lang) {
    if (lvl < 0) return;
    languageChosen = lang;
    winterLevelUnlocked = std::max(winterLevelUnlocked, lvl);
}

void SaveControl::ResetProgress() {}
void SaveControl::SetWarpSwitchesUnlocked() {
    if (instance) instance->warpSwitchesUnlocked = true;
}

}  // namespace qx
