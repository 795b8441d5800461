/*
 * Keeps the player's progress in memory and moves it to and from one file. One instance registers
 * itself in awake and fills the lists with starting marks; Load then lays the file's record over
 * them. The UpdateSaveStatus methods change memory only, so a Save must follow for their changes
 * to last. The strawberry, warp and easter lists are shared by the class, while towersUsedToWin
 * belongs to the instance, so the static operations do nothing until one is registered.
 */
#include "progress/save_control.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/debug.hpp"
#include "engine/durable_file.hpp"
#include "engine/world.hpp"
#include "progress/nrbf_reader.hpp"
#include "progress/nrbf_writer.hpp"

namespace qx {

namespace fs = std::filesystem;
using engine::Debug;

// Each thread has its own pointer, so a store registered on one thread is not found from another.
thread_local SaveControl* SaveControl::instance = nullptr;

namespace {

constexpr int kLevels = 100;
constexpr int kForcedLevels = 77;  // levels 0 to 76

// Looks for the first -1 among at most 100 levels: marks 1, 1, -1 give 2, an empty list gives 0,
// and 100 won levels give 100, one past the last index.
int first_level_not_won(const std::vector<int>& marks) {
    const int n = std::min(kLevels, static_cast<int>(marks.size()));
    for (int i = 0; i < n; ++i) {
        if (marks[i] == -1) return i;
    }
    return n;  // all of them won, or a shorter list whose levels beyond it are not
}

// Turns -1 into 0 at the listed levels and leaves positive marks alone; levels outside the list
// are skipped.
void mark_levels(std::vector<int>& marks, const std::vector<int>& levels) {
    for (int level : levels) {
        if (level >= 0 && level < static_cast<int>(marks.size()) && marks[level] <= 0) marks[level] = 0;
    }
}

// Marks only go up: a 1 survives a later 0. Callers must rule out negative levels, as only the
// upper bound is tested here.
void raise_mark(std::vector<int>& marks, int level, int value) {
    if (level < static_cast<int>(marks.size()) && value > marks[level]) marks[level] = value;
}

void fill_first(std::vector<int>& marks, int count, int value) {
    std::fill_n(marks.begin(), std::min(count, static_cast<int>(marks.size())), value);
}

void pad_to(std::vector<int>& marks, size_t length) {
    while (marks.size() < length) marks.push_back(-1);
}

}  // namespace

void SaveControl::awake() {
    // A second store must leave before the resets below, which would wipe the lists it shares with
    // the first.
    if (instance && instance != this) {
        world().destroy(*this);
        return;
    }
    instance = this;
    world().dont_destroy_on_load(game_object());
    // The class-wide lists start afresh with the store that owns them.
    towersUsedToWin = {};
    strawberryGot = {};
    warpGot = {};
    easterGot = {};
    for (int i = 0; i < kLevels; ++i) {
        towersUsedToWin.push_back(-1);
        strawberryGot.push_back(-1);
        warpGot.push_back(-1);
        easterGot.push_back(-1);
    }
    mark_levels(strawberryGot, StrawberriesLevels);
    mark_levels(warpGot, WarpLevels);
    mark_levels(easterGot, easterLevels);
    winterLevelUnlocked = 0;
    // A run that died during a save left its temporary file behind.
    if (const fs::path path = ProgressFilePath(); !path.empty()) engine::remove_stale_temporary_file(path);
}

void SaveControl::on_destroy() {
    // A duplicate that awake destroys must not clear the pointer to the store still in use.
    if (instance == this) instance = nullptr;
}

fs::path SaveControl::ProgressFilePath() const {
    const fs::path& folder = world().data_folder();
    // With no data folder the path is empty: Load then counts as done and Save does nothing.
    if (folder.empty()) return {};
    return folder / ("playerInfo" + saveVersion + ".dat");
}

// ---- the file -----------------------------------------------------------------------

void SaveControl::Load() {
    if (loaded) return;
    const fs::path path = ProgressFilePath();
    std::error_code ec;
    // symlink_status does not follow links, so a link whose target is missing is not taken for an
    // absent file. With ec, errors are reported there instead of thrown.
    if (!path.empty() && fs::exists(fs::symlink_status(path, ec))) {
        try {
            ProcessPlayerData(read_player_data(engine::read_whole_file(path)));
        } catch (const engine::FileError& e) {
            Debug::LogError(std::string("Failed to load player info ") + e.what());
            SetAsideUnreadable(path, e.reason());
            // If the file was moved aside, loaded is still false here and the next Load looks at
            // the path again.
            return;
        } catch (const std::exception& e) {
            Debug::LogError(std::string("Failed to load player info ") + e.what());
            SetAsideUnreadable(path, e.what());
            return;
        }
    }
    loaded = true;
}

void SaveControl::SetAsideUnreadable(const fs::path& path, const std::string& reason) {
    notices_.push_back(Notice::setAside);
    try {
        const fs::path aside = engine::set_aside_unreadable(path);
        Debug::LogNotice("the saved progress " + path.string() + " could not be read (" + reason +
                         "); it was kept as " + aside.filename().string() + " and play goes on without it");
    } catch (const engine::FileError& e) {
        // It stays where it is: nothing is deleted, and this run plays without it.
        Debug::LogNotice("the saved progress " + path.string() + " could not be read (" + reason + ") nor moved aside (" +
                         e.reason() + "); play goes on without it");
        // Later Load calls return at once instead of failing on the same file and queueing the
        // notice again.
        loaded = true;
    }
}

void SaveControl::TellNotSaved(const std::string& reason) {
    // The world hears of each failure, but the notice is not queued again while toldNotSaved_ is
    // set.
    world().tell_data_folder_unwritable(reason);
    if (toldNotSaved_) return;
    toldNotSaved_ = true;
    notices_.push_back(Notice::notSaved);
}

SaveControl::Notice SaveControl::TakeNotice() {
    if (notices_.empty()) return Notice::none;
    const Notice n = notices_.front();
    notices_.erase(notices_.begin());
    return n;
}

void SaveControl::Save() { Save(true); }

void SaveControl::Save(bool saveToCloud) {
    const fs::path path = ProgressFilePath();
    if (path.empty()) return;
    const std::vector<std::uint8_t> bytes = EncodeProgress();
    try {
        engine::replace_file_durably(path, bytes);
    } catch (const engine::FileError& e) {
        // The previous file stays as it was: a failed save never deletes progress.
        Debug::LogError(std::string("Failed to save player info ") + e.what());
        // The flag marks the nested call: a first failure tries once more, and a failure inside
        // that try ends in TellNotSaved instead of recursing without end. Clearing it afterwards
        // gives the next save its own retry.
        if (!retrySave) {
            retrySave = true;
            Save(saveToCloud);
            retrySave = false;
        } else {
            TellNotSaved(e.reason());  // the retry failed too
        }
    }
}

// Moving the lists keeps their capacity, which the writer records as the array length; a copy
// could change it.
std::vector<std::uint8_t> SaveControl::EncodeProgress() {
    // The record takes the lists themselves for the write and hands them back after.
    PlayerData data{std::move(towersUsedToWin), std::move(strawberryGot), std::move(warpGot), std::move(easterGot),
                    languageChosen, ancientUpdateCheck, warpSwitchesUnlocked, towersBuild_, winterLevelUnlocked};
    // Gives the lists back after the result is built, and also if the writer throws. Declared
    // after data, it is destroyed first, while data still holds them.
    struct GiveBack {
        SaveControl& owner;
        PlayerData& data;
        ~GiveBack() {
            owner.towersUsedToWin = std::move(*data.towersUsedToWin);
            strawberryGot = std::move(*data.strawberryGot);
            warpGot = std::move(*data.warpGot);
            easterGot = std::move(*data.easterGot);
        }
    } give_back{*this, data};
    return write_player_data(data);
}

void SaveControl::ProcessPlayerData(PlayerData d) {
    // Checked before anything is assigned, so a refused record leaves the progress as it was.
    if (!d.towersUsedToWin) throw std::runtime_error("the record has no towersUsedToWin list");
    const size_t n = towersUsedToWin.size();
    const int w = winterLevelUnlocked;
    towersUsedToWin = std::move(*d.towersUsedToWin);
    warpSwitchesUnlocked = d.warpSwitchesUnlocked;
    // Loading cannot lower the winter level: 5 in memory and 3 in the record stays 5.
    winterLevelUnlocked = std::max(w, d.winterLevelUnlocked);
    if (d.strawberryGot) strawberryGot = std::move(*d.strawberryGot);
    if (d.warpGot) warpGot = std::move(*d.warpGot);
    if (d.easterGot) easterGot = std::move(*d.easterGot);
    languageChosen = d.languageChosen;
    ancientUpdateCheck = d.ancientUpdateCheck;
    // Every list keeps at least the length it had, so every level can be looked up.
    pad_to(towersUsedToWin, n);
    pad_to(strawberryGot, n);
    pad_to(warpGot, n);
    pad_to(easterGot, n);
    towersBuild_ = d.towersBuild;
}

void SaveControl::ProcessDataFromCloud(std::span<const std::uint8_t> data) {
    PlayerData record = read_player_data(data);
    // The call without arguments loads the file first, so the record is compared with the saved
    // progress. It must be strictly ahead: 8 replaces 5, but 5 does not. A record without the
    // towers list counts as 0 and cannot win, so ProcessPlayerData never refuses it here.
    if (LastWonLevel(record) > LastWonLevel()) {
        ProcessPlayerData(std::move(record));
        if (clickLevel) clickLevel(LastWonLevel());
    }
    Save(false);
}

// ---- queries and updates ------------------------------------------------------------

int SaveControl::LastWonLevel() {
    Load();
    return first_level_not_won(towersUsedToWin);
}

int SaveControl::LastWonLevel(const PlayerData& playerData) const {
    return playerData.towersUsedToWin ? first_level_not_won(*playerData.towersUsedToWin) : 0;
}

// Both -1 and 0 count as not got. Unlike LastWonLevel, this does not load the file first.
int SaveControl::CountStrawberries() const {
    return static_cast<int>(std::count_if(strawberryGot.begin(), strawberryGot.end(), [](int m) { return m > 0; }));
}

// A negative level changes nothing, while one past the end of the lists still updates the
// language.
void SaveControl::UpdateSaveStatus(int lvl, int strawberryGotHere, int warpGotHere, int easterGotHere,
                                   int languageChosenHere, bool wonLVL) {
    if (lvl < 0) return;
    if (wonLVL && lvl < static_cast<int>(towersUsedToWin.size())) towersUsedToWin[lvl] = 1;
    raise_mark(strawberryGot, lvl, strawberryGotHere);
    raise_mark(warpGot, lvl, warpGotHere);
    raise_mark(easterGot, lvl, easterGotHere);
    languageChosen = languageChosenHere;
}

void SaveControl::UpdateSaveStatusWinter(int lvl, int languageChosenHere) {
    if (lvl < 0) return;
    languageChosen = languageChosenHere;
    winterLevelUnlocked = std::max(winterLevelUnlocked, lvl);
}

// ---- class-wide operations ----------------------------------------------------------

void SaveControl::ResetProgress() {
    if (!instance) return;
    SaveControl& s = *instance;
    s.warpSwitchesUnlocked = false;
    // Kept in the settings, not in the progress file that Save writes.
    s.world().settings().set_int("rateShown", 0);
    fill_first(s.towersUsedToWin, kLevels, -1);
    fill_first(strawberryGot, kLevels, -1);
    fill_first(warpGot, kLevels, -1);
    fill_first(easterGot, kLevels, -1);
    // Set directly, because UpdateSaveStatusWinter can only raise it.
    s.winterLevelUnlocked = 0;
    s.Save(true);
}

void SaveControl::SetWarpSwitchesUnlocked() {
    if (!instance) return;
    instance->warpSwitchesUnlocked = true;
    instance->Save(true);
}

void SaveControl::ForceProgress() {
    if (!instance) return;
    // Any mark other than -1 counts as won, so with levels 0 to 76 filled first_level_not_won
    // gives 77 or more.
    fill_first(instance->towersUsedToWin, kForcedLevels, 3);
    instance->Save(true);
}

void SaveControl::ForceStrawberries() {
    if (!instance) return;
    fill_first(strawberryGot, kForcedLevels, 1);
    instance->Save(true);
}

void SaveControl::ForceWarpDone() {
    if (!instance) return;
    fill_first(warpGot, kForcedLevels, 1);
    instance->Save(true);
}

void SaveControl::ForceStoneyDone() {
    if (!instance) return;
    fill_first(easterGot, kForcedLevels, 1);
    instance->Save(true);
}

}  // namespace qx
