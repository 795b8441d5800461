// The progress file on a machine that misbehaves: files that cannot be read are kept
// aside and the player is told once; saves that cannot be written keep the previous file,
// leave no temporary file and tell the player once per run; stale temporary files go at
// start; and the stored settings are written the same crash-safe way.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/debug.hpp"
#include "engine/durable_file.hpp"
#include "progress/nrbf_reader.hpp"
#include "progress/nrbf_writer.hpp"
#include "store_fixture.hpp"

using qx::SaveControl;
using testing_progress::fresh_folder;
using testing_progress::GameRun;
namespace fs = std::filesystem;

namespace {

// Gives each test a folder of its own, named after the test, in which runs of the game are started
// with GameRun. The helpers look at that folder from outside the game, so the checks do not rely
// on what the store says about itself.
class ProgressFileFaults : public ::testing::Test {
public:
    void SetUp() override { dir = fresh_folder(::testing::UnitTest::GetInstance()->current_test_info()->name()); }
    // remove_all deletes symbolic links themselves and does not follow them, which matters for the
    // cases that link to /dev/zero or back to themselves.
    void TearDown() override { fs::remove_all(dir); }
    fs::path file() const { return dir / "playerInfo.dat"; }

    // A progress file as a run that won levels 0 and 1 in language 4 leaves it.
    std::vector<std::uint8_t> saved_progress() {
        {
            // The inner block ends this run before the file is read, so a later GameRun starts as
            // a new run would.
            GameRun run(dir);
            // Called for its side effect: it loads the progress before the updates.
            run.store->LastWonLevel();
            run.store->UpdateSaveStatus(0, 0, 0, 0, 4, true);
            run.store->UpdateSaveStatus(1, 0, 0, 0, 4, true);
            run.store->Save();
        }
        return engine::read_whole_file(file());
    }

    // The files kept aside, found by the start of their name. They are sorted because a directory
    // is listed in no particular order.
    std::vector<fs::path> set_aside() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir)) {
            if (e.path().filename().string().rfind("playerInfo.dat.unreadable-", 0) == 0) out.push_back(e.path());
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    // Temporary files a save left (a folder in one's place is a test's own obstacle).
    std::vector<std::string> temporary_files() const {
        std::vector<std::string> out;
        std::error_code ec;
        // With ec, a folder that cannot be listed gives an empty result instead of an exception.
        for (const auto& e : fs::directory_iterator(dir, ec)) {
            if (e.path().extension() == ".tmp" && !e.is_directory()) out.push_back(e.path().filename().string());
        }
        return out;
    }

    fs::path dir;
};

// Replaces the file's content. The stream is a temporary that closes at the end of the statement,
// so the bytes are in the file when this returns.
void write_bytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

size_t count_level(const engine::LogCapture& log, engine::LogLevel level) {
    size_t n = 0;
    for (const auto& l : log.lines()) n += l.level == level;
    return n;
}

// The first notice, or an empty string if there is none. Callers check the number of notices
// separately.
std::string notice_of(const engine::LogCapture& log) {
    for (const auto& l : log.lines()) {
        if (l.level == engine::LogLevel::notice) return l.message;
    }
    return "";
}

}  // namespace

TEST_F(ProgressFileFaults, AFileThatCannotBeReadIsKeptAsideTheOnceToldAndTheNextLoadFindsNone) {
    // Each case puts something unreadable in the file's place before the run starts. The last
    // three are not regular files: opening a FIFO for reading would wait for a writer, and
    // /dev/zero never ends, so the game has to look at the kind of file before it reads.
    struct Case {
        const char* what;
        std::function<void(ProgressFileFaults&, std::vector<std::uint8_t>&)> make;  // sets the bytes it keeps
        const char* reason;  // in the notice
        bool regular;        // kept byte for byte
    } cases[] = {
        {"corrupt", [](ProgressFileFaults& f, auto& kept) { kept = {'n', 'o', 't', ' ', 'o', 'u', 'r', 's'}; write_bytes(f.file(), kept); },
         "does not begin with a stream header", true},
        {"cut short", [](ProgressFileFaults& f, auto& kept) {
             kept = f.saved_progress();
             // Half of a valid stream still has a good header, so the reader gets past the start
             // and fails further in.
             kept.resize(kept.size() / 2);
             write_bytes(f.file(), kept);
         }, "more than the stream holds", true},
        {"empty", [](ProgressFileFaults& f, auto& kept) { kept.clear(); write_bytes(f.file(), kept); }, "the stream is empty", true},
        {"written by a newer version", [](ProgressFileFaults& f, auto& kept) {
             kept = f.saved_progress();
             kept[9] = 2;  // the header's major version
             write_bytes(f.file(), kept);
         }, "format version 2.0", true},
        {"larger than 1 MiB", [](ProgressFileFaults& f, auto& kept) {
             kept = f.saved_progress();
             // Adds 1 MiB of zeros to a valid stream, so the total is over the limit by the length
             // of that stream, and the size is given as the reason although the start is good.
             kept.resize(kept.size() + 1024 * 1024);
             write_bytes(f.file(), kept);
         }, "larger than 1 MiB", true},
        {"a FIFO", [](ProgressFileFaults& f, auto&) { ASSERT_EQ(::mkfifo(f.file().c_str(), 0644), 0); },
         "not a regular file (a FIFO)", false},
        {"a folder", [](ProgressFileFaults& f, auto&) { fs::create_directories(f.file() / "inside"); },
         "not a regular file (a folder)", false},
        {"a link to /dev/zero", [](ProgressFileFaults& f, auto&) { fs::create_symlink("/dev/zero", f.file()); },
         "not a regular file (a character device)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case from an empty folder, since exactly one file kept aside is expected
        // below.
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::vector<std::uint8_t> kept;
        c.make(*this, kept);

        GameRun run(dir);
        SaveControl& s = *run.store;
        engine::LogCapture log;
        // This call does the loading, so the log capture has to exist before it.
        EXPECT_EQ(s.LastWonLevel(), 0) << "nothing is read from it";
        EXPECT_EQ(s.languageChosen, -1);
        EXPECT_EQ(count_level(log, engine::LogLevel::error), 1u);
        // The check for an empty log keeps lines()[0] from being read when nothing was logged; the
        // count above has then already failed.
        EXPECT_TRUE(log.lines().empty() || log.lines()[0].message.rfind("Failed to load player info ", 0) == 0);
        ASSERT_EQ(count_level(log, engine::LogLevel::notice), 1u) << "the player is told once";
        const std::string notice = notice_of(log);
        EXPECT_NE(notice.find("could not be read (" ), std::string::npos) << notice;
        EXPECT_NE(notice.find(c.reason), std::string::npos) << notice;

        // Moved aside, never deleted: the next load finds no file.
        EXPECT_FALSE(fs::exists(fs::symlink_status(file())));
        const auto aside = set_aside();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_NE(notice.find(aside[0].filename().string()), std::string::npos) << notice;
        if (c.regular) {
            // The larger limit makes room for the case of more than 1 MiB.
            EXPECT_EQ(engine::read_whole_file(aside[0], 4 * 1024 * 1024), kept);
        }
        EXPECT_EQ(s.TakeNotice(), SaveControl::Notice::setAside);
        // Taking a notice clears it, so the second call finds none.
        EXPECT_EQ(s.TakeNotice(), SaveControl::Notice::none);

        log.clear();
        EXPECT_EQ(s.LastWonLevel(), 0);
        EXPECT_TRUE(s.loaded);
        // The message after << is evaluated just when the check fails, and the log then has a line
        // to show.
        EXPECT_TRUE(log.lines().empty()) << "told once: " << log.lines()[0].message;
        s.UpdateSaveStatus(0, 0, 0, 0, 1, true);
        s.Save();
        // Saving works again once the bad file is out of the way.
        EXPECT_EQ(qx::read_player_data(engine::read_whole_file(file())).towersUsedToWin->at(0), 1);
    }
}

TEST_F(ProgressFileFaults, OnlyTheThreeNewestUnreadableFilesAreKept) {
    // Each round is a new run that finds a new corrupt file and moves it aside. After five rounds
    // the two oldest, 1 and 2, must be gone.
    for (int i = 1; i <= 5; ++i) {
        std::ofstream(file(), std::ios::binary) << "corrupt " << i;
        GameRun run(dir);
        engine::LogCapture quiet;
        run.store->LastWonLevel();
    }
    const auto aside = set_aside();
    ASSERT_EQ(aside.size(), 3u);
    std::vector<std::string> kept;
    // Compares contents and not names, as the numbers in the text tell which rounds survived.
    for (const auto& p : aside) kept.push_back(engine::read_text_file(p));
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"corrupt 3", "corrupt 4", "corrupt 5"}));
}

// Every way the folder can refuse a save. The previous file, where one can exist, stays
// as it was, no temporary file is left, and the player is told once per run.
TEST_F(ProgressFileFaults, ASaveThatCannotBeWrittenKeepsThePreviousFileLeavesNoTemporaryFileAndTellsOnce) {
    struct Case {
        const char* what;
        std::function<fs::path(const fs::path& dir)> folder;  // the data folder, set up to refuse
        const char* reason;                                    // in the notice
        bool previous;                                         // a previous file exists and must survive
        bool wholeFolder;                                      // the stored settings cannot be saved either
        // The empty defaults let a row leave these out; the code below tests each before calling
        // it.
        std::function<void()> before{}, after{};     // around each save
        std::function<void(const fs::path& dir)> loaded{};  // once the progress is loaded
    } cases[] = {
        {"the data folder is a file", [](const fs::path& d) { std::ofstream(d / "data") << "x"; return d / "data"; },
         "cannot create its folder", false, true},
        {"a folder above it is a file",
         [](const fs::path& d) { std::ofstream(d / "above") << "x"; return d / "above" / "data"; },
         "cannot create its folder", false, true},
        {"the data folder takes no files", [](const fs::path&) { return fs::path("/proc/quorlex-test-data"); },
         "cannot create its folder", false, true},
        {"the data folder is a loop of links",
         [](const fs::path& d) { fs::create_symlink(d / "loop", d / "loop"); return d / "loop"; },
         "cannot create its folder", false, true},
        // (Made once the progress is loaded: at the load it would be kept aside as unreadable.)
        {"the progress file's place holds a folder", [](const fs::path& d) { return d; },
         "cannot rename playerInfo.dat.tmp over it", false, false,
         nullptr, nullptr, [](const fs::path& d) { fs::create_directories(d / "playerInfo.dat" / "x"); }},
        {"the temporary file's place holds a folder",
         [](const fs::path& d) { fs::create_directories(d / "playerInfo.dat.tmp" / "x"); return d; },
         "cannot create playerInfo.dat.tmp", true, false},
        {"the disk is full",
         [](const fs::path& d) { return d; }, "cannot write playerInfo.dat.tmp", true, false,
         [] {
             // A file size limit fails the write as a full disk does.
             ::signal(SIGXFSZ, SIG_IGN);
             rlimit small{64, RLIM_INFINITY};
             ::getrlimit(RLIMIT_FSIZE, &small);
             // Lowers just the soft limit, so it can be raised again without special rights. With
             // SIGXFSZ ignored, a write past 64 bytes returns an error instead of ending the test
             // process.
             small.rlim_cur = 64;
             ::setrlimit(RLIMIT_FSIZE, &small);
         },
         [] {
             rlimit back{};
             ::getrlimit(RLIMIT_FSIZE, &back);
             // The soft limit goes back up to the hard limit, the highest value an ordinary
             // process may set.
             back.rlim_cur = back.rlim_max;
             ::setrlimit(RLIMIT_FSIZE, &back);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::vector<std::uint8_t> before;
        // Has to come before the folder is set up to refuse, or this save would fail as well.
        if (c.previous) before = saved_progress();
        const fs::path folder = c.folder(dir);

        GameRun run(folder);
        SaveControl& s = *run.store;
        // Loads the progress while the folder is in its first state; one case puts its obstacle in
        // place right after this.
        s.LastWonLevel();
        if (c.loaded) c.loaded(dir);
        s.UpdateSaveStatus(5, 0, 0, 0, 2, true);
        // Starts after the load, so the counts below cover the save alone.
        engine::LogCapture log;
        if (c.before) c.before();
        s.Save();
        // The file size limit holds for the whole process, so it is lifted straight after the
        // save, before the checks write or read anything.
        if (c.after) c.after();
        EXPECT_EQ(count_level(log, engine::LogLevel::error), 2u) << "the failure and the failed retry";
        ASSERT_EQ(count_level(log, engine::LogLevel::notice), 1u);
        const std::string notice = notice_of(log);
        EXPECT_EQ(notice.rfind("progress and settings cannot be saved in " + folder.string() + ": ", 0), 0u) << notice;
        EXPECT_NE(notice.find(c.reason), std::string::npos) << notice;
        EXPECT_EQ(s.TakeNotice(), SaveControl::Notice::notSaved);
        EXPECT_TRUE(temporary_files().empty()) << temporary_files()[0];
        if (c.previous) {
            EXPECT_EQ(engine::read_whole_file(file()), before) << "the previous progress stays readable";
        }

        // Told once per run: a second failure, of the progress or of the settings, only logs.
        log.clear();
        if (c.before) c.before();
        s.Save();
        // Tried just where the whole folder refuses: the failed settings save adds one error to
        // the two of the progress save, giving 3. In the other cases the obstacle concerns the
        // progress file alone.
        if (c.wholeFolder) {
            EXPECT_FALSE(run.world->settings().save());
        }
        if (c.after) c.after();
        EXPECT_EQ(count_level(log, engine::LogLevel::notice), 0u) << notice_of(log);
        EXPECT_EQ(count_level(log, engine::LogLevel::error), c.wholeFolder ? 3u : 2u);
        EXPECT_EQ(s.TakeNotice(), SaveControl::Notice::none);
        EXPECT_TRUE(temporary_files().empty()) << temporary_files()[0];
    }
}

TEST_F(ProgressFileFaults, StaleTemporaryFilesOfARunThatDiedAreRemovedAtStart) {
    std::ofstream(dir / "playerInfo.dat.tmp") << "half a save";
    std::ofstream(dir / "settings.txt.tmp") << "half a save";
    fs::create_directories(dir / "other.tmp");
    // Starting the run is enough to remove them; no progress is loaded or saved here.
    GameRun run(dir);
    EXPECT_FALSE(fs::exists(dir / "playerInfo.dat.tmp"));
    EXPECT_FALSE(fs::exists(dir / "settings.txt.tmp"));
    EXPECT_TRUE(fs::exists(dir / "other.tmp")) << "only the game's own are removed";
}

TEST_F(ProgressFileFaults, StoredSettingsAreReplacedWholeOrNotAtAll) {
    {
        engine::StoredSettings s(dir / "settings.txt");
        s.set_int("rateShown", 1);
        ASSERT_TRUE(s.save());
    }
    const std::string before = engine::read_text_file(dir / "settings.txt");
    // A folder with something in it cannot be opened as a file or removed by a plain remove, so
    // the save has no way round it.
    fs::create_directories(dir / "settings.txt.tmp" / "in-the-way");
    engine::StoredSettings s(dir / "settings.txt");
    std::string told;
    s.on_unwritable([&](const std::string& reason) { told = reason; });
    s.set_int("rateShown", 0);
    EXPECT_FALSE(s.save());
    EXPECT_NE(told.find("cannot create settings.txt.tmp"), std::string::npos) << told;
    EXPECT_EQ(engine::read_text_file(dir / "settings.txt"), before);
    fs::remove_all(dir / "settings.txt.tmp");
    // The same object saves once the obstacle is gone: a failed save neither drops the changed
    // value nor blocks later ones.
    EXPECT_TRUE(s.save());
    // Reads through a new object, and the default of 9 tells a missing key from the stored 0.
    EXPECT_EQ(engine::StoredSettings(dir / "settings.txt").get_int("rateShown", 9), 0);
    EXPECT_TRUE(temporary_files().empty());
}

TEST_F(ProgressFileFaults, StoredSettingsThatAreNotAFileAreLeftUnreadAtOnce) {
    ASSERT_EQ(::mkfifo((dir / "settings.txt").c_str(), 0644), 0);
    engine::LogCapture log;
    engine::StoredSettings s(dir / "settings.txt");  // returns: a FIFO is never opened for reading
    EXPECT_FALSE(s.has_key("rateShown"));
    // Exactly one line: the problem is logged when the settings are opened, and asking for a key
    // adds nothing.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].message.find("not a regular file (a FIFO)"), std::string::npos) << log.lines()[0].message;
}
