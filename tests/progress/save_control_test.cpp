// The progress store: start-up state, the merge of a file, updates, reset, and the file
// surviving failed and interrupted saves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/debug.hpp"
#include "engine/durable_file.hpp"
#include "progress/nrbf_reader.hpp"
#include "progress/nrbf_writer.hpp"
#include "reference_decoder.hpp"
#include "store_fixture.hpp"

using qx::PlayerData;
using qx::SaveControl;
using testing_progress::fresh_folder;
using testing_progress::GameRun;
namespace fs = std::filesystem;

namespace {

// Gives each test an empty folder named after it, removed again afterwards. A test plays a restart
// of the game by opening a second GameRun on the same folder.
class SaveControlTest : public ::testing::Test {
protected:
    void SetUp() override { dir = fresh_folder(::testing::UnitTest::GetInstance()->current_test_info()->name()); }
    void TearDown() override { fs::remove_all(dir); }

    fs::path file() const { return dir / "playerInfo.dat"; }

    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // a run tries to load it.
    void write_file(const PlayerData& d) const {
        const auto bytes = qx::write_player_data(d);
        std::ofstream(file(), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                      static_cast<std::streamsize>(bytes.size()));
    }
    // Reads from disk and not from the store, so a check through it shows what a save really
    // wrote.
    PlayerData read_file() const { return qx::read_player_data(engine::read_whole_file(file())); }

    fs::path dir;
};

// Fills the four lists alike and leaves the other fields at their defaults. Tests then change or
// reset() single fields to get the record they need.
PlayerData record_with_lists(size_t length, int mark) {
    PlayerData d;
    d.towersUsedToWin = std::vector<int>(length, mark);
    d.strawberryGot = std::vector<int>(length, mark);
    d.warpGot = std::vector<int>(length, mark);
    d.easterGot = std::vector<int>(length, mark);
    return d;
}

}  // namespace

// LastWonLevel comes early because it triggers the load; loaded is true afterwards even though
// there was no file to read.
TEST_F(SaveControlTest, WithoutAFileNothingIsWonAndOnlyContentMarksArePresent) {
    GameRun run(dir);
    SaveControl& s = *run.store;
    EXPECT_EQ(SaveControl::instance, &s);
    EXPECT_EQ(s.LastWonLevel(), 0);
    EXPECT_TRUE(s.loaded);
    EXPECT_EQ(s.languageChosen, -1);
    EXPECT_EQ(s.winterLevelUnlocked, 0);
    EXPECT_EQ(s.CountStrawberries(), 0);
    ASSERT_EQ(s.towersUsedToWin.size(), 100u);
    ASSERT_EQ(SaveControl::strawberryGot.size(), 100u);
    for (int i = 0; i < 100; ++i) {
        // The levels named by the fixture start at 0, present but not collected, and the rest at
        // -1. For strawberries those are levels 2, 5 and 9.
        EXPECT_EQ(SaveControl::strawberryGot[i], (i == 2 || i == 5 || i == 9) ? 0 : -1) << i;
        EXPECT_EQ(SaveControl::warpGot[i], i == 4 ? 0 : -1) << i;
        EXPECT_EQ(SaveControl::easterGot[i], i % 10 == 0 && i >= 10 && i <= 40 ? 0 : -1) << i;
    }
    EXPECT_FALSE(fs::exists(file())) << "nothing is written before a save";
}

// The inner block ends the first run before the second starts, so the second store has to get its
// values from the file.
TEST_F(SaveControlTest, ProgressSurvivesTheNextRun) {
    {
        GameRun run(dir);
        SaveControl& s = *run.store;
        s.LastWonLevel();
        s.UpdateSaveStatus(0, 0, 0, 0, 4, true);
        s.UpdateSaveStatus(1, 0, 0, 0, 4, true);
        s.UpdateSaveStatus(2, 1, 0, 0, 4, false);
        s.UpdateSaveStatusWinter(3, 4);
        s.OnTowerBuild();
        s.OnTowerBuild();
        s.ancientUpdateCheck = 77;
        SaveControl::SetWarpSwitchesUnlocked();  // saves
    }
    GameRun run(dir);
    SaveControl& s = *run.store;
    // Levels 0 and 1 are won and level 2 is not, so the result is 2, the index of the first level
    // not won. The strawberry of level 2 is kept although that level was reported without a win.
    EXPECT_EQ(s.LastWonLevel(), 2);
    EXPECT_EQ(SaveControl::strawberryGot[2], 1);
    EXPECT_EQ(s.CountStrawberries(), 1);
    EXPECT_EQ(s.languageChosen, 4);
    EXPECT_EQ(s.winterLevelUnlocked, 3);
    EXPECT_EQ(s.TowersBuild(), 2);
    EXPECT_EQ(s.ancientUpdateCheck, 77);
    EXPECT_TRUE(s.warpSwitchesUnlocked);
}

// The version is set through the content hook, before the store becomes active, and lands between
// the base name and the extension.
TEST_F(SaveControlTest, FileNameCarriesTheSaveVersion) {
    GameRun run(dir, [](SaveControl& s) { s.saveVersion = "v7"; });
    run.store->Save();
    EXPECT_TRUE(fs::exists(dir / "playerInfov7.dat"));
    EXPECT_FALSE(fs::exists(file()));
}

// With no unwon entry among the 100, the result is the number of levels and not an index into the
// list.
TEST_F(SaveControlTest, AllLevelsWonGivesOneHundred) {
    write_file(record_with_lists(100, 1));
    GameRun run(dir);
    EXPECT_EQ(run.store->LastWonLevel(), 100);
    run.store->towersUsedToWin.push_back(-1);  // entries beyond 99 are never examined
    EXPECT_EQ(run.store->LastWonLevel(), 100);
}

// Index 2 is the last entry the shortest list has in the file, and index 10 is the first one
// missing from the lists of ten. The padding is -1 even at easter level 10, which carried a 0 at
// start-up: a list from the file replaces the start-up marks and does not mix with them.
TEST_F(SaveControlTest, ShortListsArePaddedToTheirFormerLength) {
    PlayerData d = record_with_lists(10, 1);
    d.warpGot = std::vector<int>(3, 1);  // lists of different lengths each reach 100
    write_file(d);
    GameRun run(dir);
    SaveControl& s = *run.store;
    EXPECT_EQ(s.LastWonLevel(), 10);
    for (const std::vector<int>* list : {&s.towersUsedToWin, &SaveControl::strawberryGot, &SaveControl::warpGot,
                                         &SaveControl::easterGot}) {
        ASSERT_EQ(list->size(), 100u);
        EXPECT_EQ((*list)[2], 1);
        EXPECT_EQ((*list)[10], -1);
        EXPECT_EQ((*list)[99], -1);
    }
}

// A missing list is not an error for the three collectibles, unlike the won levels. Strawberry
// level 5 keeps its 0 and level 6 its -1, while the won levels and the language still come from
// the file.
TEST_F(SaveControlTest, AFileWithoutCollectibleListsKeepsTheStartUpMarks) {
    PlayerData d = record_with_lists(100, 1);
    d.strawberryGot.reset();
    d.warpGot.reset();
    d.easterGot.reset();
    d.languageChosen = 3;
    write_file(d);
    GameRun run(dir);
    SaveControl& s = *run.store;
    EXPECT_EQ(s.LastWonLevel(), 100);
    EXPECT_EQ(s.languageChosen, 3);
    EXPECT_EQ(SaveControl::strawberryGot[5], 0);
    EXPECT_EQ(SaveControl::strawberryGot[6], -1);
    EXPECT_EQ(SaveControl::warpGot[4], 0);
    EXPECT_EQ(SaveControl::easterGot[40], 0);
}

// The larger value wins: 5 in memory against 2 in the file stays 5. Load is called directly so
// that the merge runs after the value in memory was set.
TEST_F(SaveControlTest, WinterProgressFromTheFileNeverLowersTheStoredValue) {
    PlayerData d = record_with_lists(100, -1);
    d.winterLevelUnlocked = 2;
    write_file(d);
    GameRun run(dir);
    run.store->winterLevelUnlocked = 5;
    run.store->Load();
    EXPECT_EQ(run.store->winterLevelUnlocked, 5);
}

TEST_F(SaveControlTest, UpdatesIgnoreNegativeLevelsAndOnlyRaiseMarks) {
    GameRun run(dir);
    SaveControl& s = *run.store;
    s.UpdateSaveStatus(-1, 1, 1, 1, 7, true);
    EXPECT_EQ(s.languageChosen, -1) << "a negative level does not even store the language";
    EXPECT_EQ(s.LastWonLevel(), 0);
    EXPECT_EQ(s.CountStrawberries(), 0);

    struct Case {
        int stored, reported, expected;
    };
    // The expected mark is the larger of the stored and the reported one. A stored -1 with a
    // reported 0 becomes 0, and a stored 1 survives a reported -1.
    for (const Case c : {Case{1, 0, 1}, Case{0, 1, 1}, Case{-1, 0, 0}, Case{1, -1, 1}, Case{0, 0, 0}}) {
        SaveControl::strawberryGot[7] = c.stored;
        SaveControl::warpGot[7] = c.stored;
        SaveControl::easterGot[7] = c.stored;
        s.UpdateSaveStatus(7, c.reported, c.reported, c.reported, 2, false);
        EXPECT_EQ(SaveControl::strawberryGot[7], c.expected) << c.stored << " then " << c.reported;
        EXPECT_EQ(SaveControl::warpGot[7], c.expected);
        EXPECT_EQ(SaveControl::easterGot[7], c.expected);
    }
    EXPECT_EQ(s.towersUsedToWin[7], -1) << "not won without wonLVL";
    EXPECT_EQ(s.languageChosen, 2);
    // The same level with the last argument true turns the won mark from -1 to 1, which shows that
    // the flag alone made the difference.
    s.UpdateSaveStatus(7, 0, 0, 0, 2, true);
    EXPECT_EQ(s.towersUsedToWin[7], 1);
}

// The language follows the latest valid report even when the level does not rise, so it goes from
// 1 to 2. The report for level -1 is dropped whole, and its language 6 is not stored.
TEST_F(SaveControlTest, WinterProgressNeverFalls) {
    GameRun run(dir);
    SaveControl& s = *run.store;
    s.UpdateSaveStatusWinter(12, 1);
    s.UpdateSaveStatusWinter(4, 2);  // level 3 replayed after all twelve were won
    EXPECT_EQ(s.winterLevelUnlocked, 12);
    EXPECT_EQ(s.languageChosen, 2);
    s.UpdateSaveStatusWinter(-1, 6);
    EXPECT_EQ(s.languageChosen, 2);
}

// Progress is set in several fields first so that the reset has something to clear in each. The
// language, the tower count and ancientUpdateCheck must come through unchanged.
TEST_F(SaveControlTest, ResetKeepsLanguageAndTowerCountAndWritesAtOnce) {
    GameRun run(dir);
    SaveControl& s = *run.store;
    run.world->settings().set_int("rateShown", 1);
    s.UpdateSaveStatus(0, 0, 0, 0, 8, true);
    s.UpdateSaveStatus(2, 1, 0, 0, 8, true);
    s.UpdateSaveStatusWinter(6, 8);
    s.OnTowerBuild();
    s.ancientUpdateCheck = 5;
    s.warpSwitchesUnlocked = true;
    SaveControl::ResetProgress();

    EXPECT_EQ(s.LastWonLevel(), 0);
    EXPECT_EQ(SaveControl::strawberryGot[2], -1) << "a reset wipes even the content marks";
    EXPECT_EQ(s.winterLevelUnlocked, 0);
    EXPECT_FALSE(s.warpSwitchesUnlocked);
    // The fallback of 9 tells a stored 0 from a key that was removed.
    EXPECT_EQ(run.world->settings().get_int("rateShown", 9), 0);

    // No Save is called in this test, so the file can only come from the reset itself.
    const PlayerData f = read_file();
    EXPECT_EQ(*f.towersUsedToWin, std::vector<int>(100, -1));
    EXPECT_EQ(*f.strawberryGot, std::vector<int>(100, -1));
    EXPECT_EQ(f.languageChosen, 8);
    EXPECT_EQ(f.towersBuild, 1);
    EXPECT_EQ(f.ancientUpdateCheck, 5);
    EXPECT_EQ(f.winterLevelUnlocked, 0);
    EXPECT_FALSE(f.warpSwitchesUnlocked);
}

// The first LastWonLevel fails on the file, reports it and clears the path, leaving loaded false.
// The second call therefore tries again, finds nothing and counts as loaded. Progress made after
// that is saved under the usual name.
TEST_F(SaveControlTest, ACorruptFileIsMovedAsideAndReplacedByTheNextSave) {
    std::ofstream(file(), std::ios::binary) << "not a progress file";
    GameRun run(dir);
    SaveControl& s = *run.store;
    {
        engine::LogCapture log;
        EXPECT_EQ(s.LastWonLevel(), 0);
        ASSERT_EQ(log.lines().size(), 2u) << "the error, and the notice for the player";
        EXPECT_EQ(log.lines()[0].level, engine::LogLevel::error);
        // rfind with position 0 tests for a prefix, so the reason after it may vary.
        EXPECT_EQ(log.lines()[0].message.rfind("Failed to load player info ", 0), 0u) << log.lines()[0].message;
        EXPECT_EQ(log.lines()[1].level, engine::LogLevel::notice);
    }
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_FALSE(s.loaded) << "the failed read does not count as loaded";
    EXPECT_EQ(s.LastWonLevel(), 0);
    EXPECT_TRUE(s.loaded) << "the next call finds no file";

    s.UpdateSaveStatus(0, 0, 0, 0, 1, true);
    s.Save();
    EXPECT_EQ(read_file().towersUsedToWin->at(0), 1);
}

// The bytes decode well here, but the record lacks its one required list. Neither language 6 nor
// the strawberry marks of 1 may reach the store, so the check has to come before any merging. The
// file also leaves its usual path, as a corrupt one does.
TEST_F(SaveControlTest, ARecordWithoutTheWonLevelsFailsToLoadAndChangesNothing) {
    PlayerData d = record_with_lists(100, 1);
    d.towersUsedToWin.reset();
    d.languageChosen = 6;
    write_file(d);
    GameRun run(dir);
    engine::LogCapture log;
    EXPECT_EQ(run.store->LastWonLevel(), 0);
    EXPECT_TRUE(log.contains("Failed to load player info the record has no towersUsedToWin list"));
    EXPECT_EQ(run.store->languageChosen, -1);
    EXPECT_EQ(SaveControl::strawberryGot[0], -1);
    EXPECT_FALSE(fs::exists(file()));
}

TEST_F(SaveControlTest, AnInterruptedSaveLeavesThePreviousFileReadable) {
    {
        GameRun run(dir);
        run.store->UpdateSaveStatus(0, 0, 0, 0, 3, true);
        run.store->Save();
    }
    // A run that died while writing its save leaves a partial temporary file behind.
    const auto whole = engine::read_whole_file(file());
    // Half of a valid save at the temporary path stands for a write cut short, while the real file
    // stays whole.
    std::ofstream(engine::temporary_path_for(file()), std::ios::binary)
        .write(reinterpret_cast<const char*>(whole.data()), static_cast<std::streamsize>(whole.size() / 2));

    GameRun run(dir);
    engine::LogCapture log;
    EXPECT_EQ(run.store->LastWonLevel(), 1);
    EXPECT_EQ(run.store->languageChosen, 3);
    EXPECT_TRUE(log.lines().empty());
    // The leftover must not block the next save, which writes its own data and leaves no temporary
    // file behind.
    run.store->UpdateSaveStatus(1, 0, 0, 0, 3, true);
    run.store->Save();
    EXPECT_EQ(read_file().towersUsedToWin->at(1), 1);
    EXPECT_FALSE(fs::exists(engine::temporary_path_for(file())));
}

TEST_F(SaveControlTest, AFailedSaveKeepsThePreviousFileAndRetriesOnce) {
    GameRun run(dir);
    SaveControl& s = *run.store;
    s.UpdateSaveStatus(0, 0, 0, 0, 3, true);
    s.Save();
    const auto before = engine::read_whole_file(file());

    // Something in the way of the temporary file makes every write fail.
    fs::create_directories(engine::temporary_path_for(file()) / "in-the-way");
    s.UpdateSaveStatus(1, 0, 0, 0, 3, true);
    {
        engine::LogCapture log;
        s.Save();
        // One call to Save makes two attempts and then gives up, so there are two errors and a
        // single notice.
        ASSERT_EQ(log.lines().size(), 3u) << "the failure, the failed retry and the notice for the player";
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(log.lines()[i].level, engine::LogLevel::error);
            EXPECT_EQ(log.lines()[i].message.rfind("Failed to save player info ", 0), 0u) << log.lines()[i].message;
        }
        EXPECT_EQ(log.lines()[2].level, engine::LogLevel::notice);
    }
    // The retry flag is down again after the second failure.
    EXPECT_FALSE(s.retrySave);
    EXPECT_EQ(engine::read_whole_file(file()), before) << "the previous progress stays readable";

    // With the obstacle gone, a plain Save is enough: the win of level 1 stayed in memory through
    // the failed attempts.
    fs::remove_all(engine::temporary_path_for(file()));
    s.Save();
    EXPECT_EQ(read_file().towersUsedToWin->at(1), 1);
}

// Two folder levels are missing, so creating just the last one would not be enough.
TEST_F(SaveControlTest, SaveCreatesAMissingDataFolder) {
    GameRun run(dir / "not" / "yet");
    run.store->Save();
    EXPECT_TRUE(fs::exists(dir / "not" / "yet" / "playerInfo.dat"));
}

// Save has nowhere to write and must stay silent about it. LastWonLevel is asked after the save to
// show that neither the save nor a load attempt drops the win.
TEST_F(SaveControlTest, AWorldWithoutFilesKeepsProgressInMemory) {
    engine::World world;  // no data folder
    SaveControl& s = testing_progress::create_store(world);
    engine::LogCapture log;
    s.UpdateSaveStatus(0, 0, 0, 0, 1, true);
    s.Save();
    EXPECT_EQ(s.LastWonLevel(), 1);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SaveControlTest, TheFileHoldsTheListsAsTheyAreInMemory) {
    GameRun run(dir);
    SaveControl& s = *run.store;
    s.UpdateSaveStatus(3, 1, 0, 0, 2, true);
    s.Save();
    const PlayerData f = read_file();
    EXPECT_EQ(*f.towersUsedToWin, s.towersUsedToWin);
    EXPECT_EQ(*f.strawberryGot, SaveControl::strawberryGot);
    EXPECT_EQ(*f.warpGot, SaveControl::warpGot);
    EXPECT_EQ(*f.easterGot, SaveControl::easterGot);
    // Two empty lists would also compare equal above, so the size shows that the store still has
    // its entries after saving.
    EXPECT_EQ(s.towersUsedToWin.size(), 100u) << "the save hands the lists back";
}

TEST_F(SaveControlTest, TheGamesFileReadsWithAnIndependentDecoder) {
    GameRun run(dir);
    SaveControl& s = *run.store;
    s.UpdateSaveStatus(0, 0, 0, 0, 7, true);
    s.UpdateSaveStatus(2, 1, 0, 0, 7, true);
    s.UpdateSaveStatusWinter(2, 7);
    s.OnTowerBuild();
    s.Save();
    const auto records = refdec::decode(engine::read_whole_file(file()));
    std::vector<int> types;
    for (const auto& r : records) types.push_back(r.type);
    // Header, library and root come first, then one list with full metadata, three that borrow it,
    // the four arrays and the end record. The indexes used below rely on this order: lists at 3 to
    // 6, arrays at 7 to 10.
    EXPECT_EQ(types, (std::vector<int>{0, 12, 5, 4, 1, 1, 1, 15, 15, 15, 15, 11}));
    const refdec::Record& root = records[2];
    // The root's values 0 to 3 are references to the four lists; the plain numbers start at 4.
    EXPECT_EQ(root.class_name, "PlayerData");
    EXPECT_EQ(root.values[4].v, 7);     // languageChosen
    EXPECT_EQ(root.values[5].v, 0);     // ancientUpdateCheck
    EXPECT_EQ(root.values[6].v, 0);     // warpSwitchesUnlocked
    EXPECT_EQ(root.values[7].v, 1);     // towersBuild
    EXPECT_EQ(root.values[8].v, 2);     // winterLevelUnlocked
    // Lists grown one entry at a time have room for more than their 100 entries.
    for (int k = 0; k < 4; ++k) {
        // Follows the links for each list: the root's value k names the list, and the list's first
        // value names its array. For k = 1 these are records 4 and 8. The second value is the
        // count in use, so array entries from 100 on are spare room and must be zero.
        const refdec::Record& list = records[3 + k];
        EXPECT_EQ(list.id, root.values[k].v);
        EXPECT_EQ(list.values[1].v, 100);
        const refdec::Record& array = records[7 + k];
        EXPECT_EQ(array.id, list.values[0].v);
        EXPECT_GE(array.items.size(), 100u);
        for (size_t i = 100; i < array.items.size(); ++i) EXPECT_EQ(array.items[i], 0);
    }
    EXPECT_EQ(records[7].items[0], 1);
    EXPECT_EQ(records[7].items[1], -1);
    EXPECT_EQ(records[8].items[2], 1);   // strawberry of level 2
    EXPECT_EQ(records[8].items[5], 0);   // present, not collected
    EXPECT_EQ(records[9].items[4], 0);   // warp switch of level 4
}

TEST_F(SaveControlTest, ASecondStoreRemovesOnlyItself) {
    GameRun run(dir);
    engine::GameObject& other = run.world->create_object("LaterScene");
    // The reference is not used after the step below, because the component it names is removed by
    // then.
    auto& copy = other.add_component<SaveControl>();
    run.world->step(engine::World::kHeadlessFrame);
    EXPECT_EQ(SaveControl::instance, run.store);
    EXPECT_EQ(other.get_component<SaveControl>(), nullptr) << "the copy is gone";
    EXPECT_NE(run.world->find("LaterScene"), nullptr) << "its object stays";
    (void)copy;
}

// Building a tower changes just the count in memory: the file still says 0 until the second save.
TEST_F(SaveControlTest, TowerCountReachesTheFileWithTheNextSave) {
    GameRun run(dir);
    run.store->Save();
    run.store->OnTowerBuild();
    EXPECT_EQ(run.store->TowersBuild(), 1);
    EXPECT_EQ(read_file().towersBuild, 0);
    run.store->Save();
    EXPECT_EQ(read_file().towersBuild, 1);
}

// The levels filled are 0 to 76, so index 77 is the first one untouched. The last of them holds 3
// and not 1, and LastWonLevel still counts it as won. The file is read without a Save in the test,
// so these operations write it themselves.
TEST_F(SaveControlTest, DeveloperOperationsFillTheFirstSeventySevenLevels) {
    GameRun run(dir);
    SaveControl::ForceProgress();
    SaveControl::ForceStrawberries();
    SaveControl::ForceWarpDone();
    SaveControl::ForceStoneyDone();
    SaveControl& s = *run.store;
    EXPECT_EQ(s.LastWonLevel(), 77);
    EXPECT_EQ(s.towersUsedToWin[76], 3);
    EXPECT_EQ(s.CountStrawberries(), 77);
    EXPECT_EQ(SaveControl::warpGot[77], -1);
    EXPECT_EQ(SaveControl::easterGot[0], 1);
    const PlayerData f = read_file();
    EXPECT_EQ(f.easterGot->at(76), 1);
}

TEST_F(SaveControlTest, CloudRecordsMergeOnlyWhenTheyHoldMoreProgress) {
    GameRun run(dir);
    SaveControl& s = *run.store;
    std::vector<int> clicked;
    s.clickLevel = [&](int level) { clicked.push_back(level); };
    s.UpdateSaveStatus(0, 0, 0, 0, 1, true);

    // A record with no wins against one level won locally: the local progress stays and clickLevel
    // is not called.
    PlayerData less = record_with_lists(100, -1);
    s.ProcessDataFromCloud(qx::write_player_data(less));
    EXPECT_EQ(s.LastWonLevel(), 1);
    EXPECT_TRUE(clicked.empty());
    EXPECT_TRUE(fs::exists(file())) << "saved either way";

    // Five wins against one: the record is merged, its language included, and clickLevel receives
    // the new last won level, 5.
    PlayerData more = record_with_lists(100, -1);
    std::fill_n(more.towersUsedToWin->begin(), 5, 1);
    more.languageChosen = 11;
    s.ProcessDataFromCloud(qx::write_player_data(more));
    EXPECT_EQ(s.LastWonLevel(), 5);
    EXPECT_EQ(clicked, std::vector<int>{5});
    EXPECT_EQ(read_file().languageChosen, 11);

    // The file from the earlier saves is removed first, so that a save made despite the exception
    // would show.
    fs::remove(file());
    const std::vector<std::uint8_t> garbage = {1, 2, 3};
    EXPECT_THROW(s.ProcessDataFromCloud(garbage), qx::NrbfError);
    EXPECT_FALSE(fs::exists(file())) << "nothing is saved when the bytes cannot be read";
}
