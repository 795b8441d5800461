// The store of player progress: levels won, strawberries, warp zones and hidden
// characters collected, winter progress, the revealed warp switches, the picked language
// and the towers built over all runs. It lives for the whole run, reads the progress file
// the first time progress is asked for, and writes the whole record back whenever a
// caller reports a change and saves.
//
// The file is replaced as a whole (written beside it, flushed, renamed over it), so a
// failed or interrupted save leaves the previous progress readable. A file that cannot
// be read is moved aside, never deleted, so nothing the player won is destroyed by a
// fault of the machine; the player is told once when the progress cannot be read and
// once per run when it cannot be saved, on standard error and in the game.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "progress/player_data.hpp"

namespace qx {

class SaveControl : public engine::Component {
public:
    static thread_local SaveControl* instance;

    // Per-level marks, indexed by level number (100 entries after creation).
    // -1: not won; any other value: won.
    std::vector<int> towersUsedToWin;
    // -1: nothing of the kind on the level; 0: there, not collected; 1: collected.
    static thread_local std::vector<int> strawberryGot;
    static thread_local std::vector<int> warpGot;
    static thread_local std::vector<int> easterGot;

    int languageChosen = -1;  // a language id, -1: none picked
    int winterLevelUnlocked = 0;
    bool warpSwitchesUnlocked = false;
    int ancientUpdateCheck = 0;  // carried from file to file unchanged

    // Content.
    std::string saveVersion;
    int lastLevelId = 0;
    std::vector<int> StrawberriesLevels, WarpLevels, easterLevels, IntermissionLevels;

    // Run-time state.
    bool loaded = false;
    bool retrySave = false;

    // What the player has not been shown yet about the progress file.
    enum class Notice { none, setAside, notSaved };
    // Hands over the oldest notice not yet shown, once.
    Notice TakeNotice();

    // ClickLevel of the scene controller, set by whoever owns it; a cloud merge that
    // brings more progress calls it with the new first level not won.
    std::function<void(int)> clickLevel;

    int TowersBuild() const { return towersBuild_; }
    void OnTowerBuild() { ++towersBuild_; }

    // The progress file, or an empty path when the world keeps no files.
    std::filesystem::path ProgressFilePath() const;

    void Save();
    void Save(bool saveToCloud);
    void Load();
    int LastWonLevel();
    int LastWonLevel(const PlayerData& playerData) const;
    int CountStrawberries() const;
    void UpdateSaveStatus(int currentLvl, int strawberryGotHere, int warpGotHere, int easterGotHere,
                          int languageChosenHere, bool wonLVL);
    void UpdateSaveStatusWinter(int currentLvl, int languageChosenHere);

    // Merges a record into the progress in memory. Throws std::runtime_error, changing
    // nothing, when the record lacks towersUsedToWin.
    void ProcessPlayerData(PlayerData playerData);
    // Merges a record a cloud store delivered when it holds more won levels, then saves.
    // Throws NrbfError, saving nothing, when the bytes are not a progress record.
    void ProcessDataFromCloud(std::span<const std::uint8_t> data);
    // No cloud store exists on this platform.
    void TrySaveCloud(const PlayerData&) {}
    void TryReadCloud() {}

    static void ResetProgress();
    static void SetWarpSwitchesUnlocked();
    // Developer aids: no game code calls them.
    static void ForceProgress();
    static void ForceStrawberries();
    static void ForceWarpDone();
    static void ForceStoneyDone();

protected:
    void awake() override;
    void on_destroy() override;

private:
    std::vector<std::uint8_t> EncodeProgress();
    void SetAsideUnreadable(const std::filesystem::path& path, const std::string& reason);
    void TellNotSaved(const std::string& reason);

    int towersBuild_ = 0;
    std::vector<Notice> notices_;
    bool toldNotSaved_ = false;
};

}  // namespace qx
