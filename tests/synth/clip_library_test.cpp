// The game's own sounds and music in content/ read without error and play clean; a bad
// file is reported on its own; rendered clips are kept in the clip cache.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "synth/clip_cache.hpp"
#include "synth/clip_finisher.hpp"
#include "synth/clip_library.hpp"

namespace synth {
namespace {

// Reads the real content folder and checks it against the two lists of names below, then checks
// loading and caching on small folders made for the purpose. GameAudio renders each clip once for
// its whole suite, and its tests only read the shared result. ClipCacheTest instead gives each
// test its own content and cache folders and loads through the whole path, from preset text to
// library to cache file. Clip names are a prefix, sfx/ or music/, followed by the name of the file
// without its extension.
const char* const kEffects[] = {
    "kropka",  "winLvl", "startLvl", "finalWin", "btnClick", "destroy", "towerBuilt", "takeTower", "deny",
    "bubble",  "powerUp", "waterUp", "spikes",   "cover",    "wind",    "rocket",     "shift",     "strawberry",
    "wormmove", "bomb",  "warpopen", "warpenter", "warphitground", "movepyramid", "movepyramidDone",
};
const char* const kMusic[] = {"track0", "track1", "track2", "track3", "warp", "ending"};

// Removes whatever an earlier run left, so no test passes on old files. The name must belong to
// one test alone, as a second user would delete the first one's folder.
std::filesystem::path fresh_folder(const std::string& name) {
    const auto dir = std::filesystem::path(QUORLEX_BINARY_DIR) / "test-output" / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// The pointer leads into the library's own list, so it is good only as long as that library lives
// and its clips are not changed. Returns null when no clip has the name.
const ClipSource* find(const ClipLibrary& library, const std::string& name) {
    for (const ClipSource& c : library.clips) {
        if (c.name == name) return &c;
    }
    return nullptr;
}

// Rendering every piece takes a moment: the suite renders the content once.
class GameAudio : public ::testing::Test {
protected:
    // GoogleTest calls this once before the first test of the suite, and TearDownTestSuite after
    // the last. The tests each get a new fixture object, which is why the library and the samples
    // are static.
    static void SetUpTestSuite() {
        library_ = new ClipLibrary(read_clip_library(QUORLEX_CONTENT_DIR));
        samples_ = new std::map<std::string, std::vector<float>>;
        for (const ClipSource& c : library_->clips) (*samples_)[c.name] = c.samples({}, kSampleRate);
    }
    static void TearDownTestSuite() {
        delete library_;
        delete samples_;
    }
    // A name that was not rendered makes at() throw, which fails the test instead of quietly
    // adding an empty clip to the shared map.
    static const std::vector<float>& samples(const std::string& name) { return samples_->at(name); }
    static double seconds(const std::string& name) { return double(samples(name).size()) / kSampleRate; }
    static ClipLibrary* library_;
    static std::map<std::string, std::vector<float>>* samples_;
};
ClipLibrary* GameAudio::library_ = nullptr;
std::map<std::string, std::vector<float>>* GameAudio::samples_ = nullptr;

TEST_F(GameAudio, EveryFileReadsWithoutError) {
    for (const std::string& e : library_->errors) ADD_FAILURE() << e;
    // The count catches a content file that is not in the lists, and the two loops catch a listed
    // name that has no file. A new sound must therefore be added to the lists as well.
    EXPECT_EQ(library_->clips.size(), std::size(kEffects) + std::size(kMusic));
    for (const char* e : kEffects) EXPECT_TRUE(find(*library_, std::string("sfx/") + e)) << e;
    for (const char* m : kMusic) EXPECT_TRUE(find(*library_, std::string("music/") + m)) << m;
}

TEST_F(GameAudio, EveryClipPeaksBelowFullScaleAndIsSound) {
    for (const auto& [name, s] : *samples_) {
        ASSERT_FALSE(s.empty()) << name;
        bool finite = true;
        for (float x : s) finite = finite && std::isfinite(x);
        EXPECT_TRUE(finite) << name;
        const float peak = peak_level(s);
        // 0.95 is about -0.4 dBFS and the lower limit of 0.05 about -26 dBFS.
        EXPECT_LT(peak, 0.95f) << name << " peaks at " << 20 * std::log10(peak) << " dBFS";
        EXPECT_GT(peak, 0.05f) << name << " is nearly silent";
        // No click at the end of a one-shot clip.
        if (name != "music/warp") {
            // A clip that stops away from zero is heard as a click. The warp track is left out
            // because it loops and is meant to be sounding at its end.
            EXPECT_LT(std::fabs(s.back()), 1e-3f) << name;
        }
    }
}

TEST_F(GameAudio, EffectsAreShortAndPiecesAreLong) {
    for (const char* e : kEffects) EXPECT_LT(seconds(std::string("sfx/") + e), 3.0) << e;
    for (const char* m : kMusic) EXPECT_GT(seconds(std::string("music/") + m), 15.0) << m;
}

TEST_F(GameAudio, TheWarpTrackLoopsWithoutASeam) {
    const auto& s = samples("music/warp");
    // Its length is whole bars (8 bars of 16 steps at 88 beats a minute), and the sound
    // runs on across the loop point instead of stopping and starting.
    EXPECT_NEAR(double(s.size()), 8 * 4 * 60.0 / 88 * kSampleRate, 1);
    // Four samples around the loop point are added up because a sounding wave may cross zero at
    // one of them.
    EXPECT_GT(std::fabs(s.front()) + std::fabs(s[1]) + std::fabs(s.back()) + std::fabs(s[s.size() - 2]), 1e-4f);
    // The last sample is followed by the first when the track loops, so a large difference between
    // them would be a click.
    EXPECT_LT(std::fabs(s.front() - s.back()), 0.05f);
}

TEST(ClipLibrary, ABadFileIsReportedAndTheOthersStillLoad) {
    const auto dir = fresh_folder("bad-sounds");
    std::filesystem::create_directories(dir / "sounds");
    std::filesystem::create_directories(dir / "music");
    std::ofstream(dir / "sounds" / "good.toml") << "[[layer]]\nnote = \"C5\"\n";
    std::ofstream(dir / "sounds" / "bad.toml") << "[[layer]]\nnote = \"C5\"\nwave = \"bell\"\n";
    std::ofstream(dir / "sounds" / "notes.txt") << "not a preset";
    const ClipLibrary r = read_clip_library(dir);
    ASSERT_EQ(r.clips.size(), 1u);
    EXPECT_EQ(r.clips[0].name, "sfx/good");
    ASSERT_EQ(r.errors.size(), 1u);
    // The wrong waveform is on the third line of bad.toml, and the message has to name the file,
    // that line and the field. The text file beside the presets is neither a clip nor an error.
    EXPECT_NE(r.errors[0].find("bad.toml:3: 'wave'"), std::string::npos) << r.errors[0];
}

TEST(ClipLibrary, AMissingFolderIsOneError) {
    const ClipLibrary r = read_clip_library(fresh_folder("no-sounds"));
    EXPECT_TRUE(r.clips.empty());
    EXPECT_EQ(r.errors.size(), 2u);  // sounds/ and music/
}

class ClipCacheTest : public ::testing::Test {
protected:
    // The music folder stays empty, so the library holds the single clip that load() counts on.
    void SetUp() override {
        // ctest runs tests side by side: each its own folder.
        dir_ = fresh_folder(std::string("clip-cache-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_ / "content" / "sounds");
        std::filesystem::create_directories(dir_ / "content" / "music");
        write_preset("C5");
    }
    void write_preset(const char* note) {
        std::ofstream(dir_ / "content" / "sounds" / "blip.toml") << "[[layer]]\nnote = \"" << note << "\"\n";
    }
    // Reads the folder anew on every call, so a preset rewritten or a cache file changed in
    // between is seen. at(0) throws if there is no clip, since the EXPECT above it does not end
    // the test.
    std::vector<float> load() {
        const ClipLibrary library = read_clip_library(dir_ / "content");
        EXPECT_EQ(library.clips.size(), 1u);
        return library.clips.at(0).samples(dir_ / "cache", kSampleRate);
    }
    std::filesystem::path cache_file() const { return ClipCache(dir_ / "cache").file_for("sfx/blip"); }
    std::filesystem::path dir_;
};

TEST_F(ClipCacheTest, ARenderedClipIsKeptAndReadBackTheSame) {
    const auto first = load();
    ASSERT_TRUE(std::filesystem::exists(cache_file()));
    // Read back, not rendered: a file holding other (valid) samples under the same key wins.
    const auto second = load();
    // The comparison is exact although one clip was rendered and the other read back, so rendering
    // must hand out the very values that the cache can give back.
    EXPECT_EQ(second, first);
    std::vector<float> marked = first;
    marked[0] = 0.5f;
    std::ifstream text(dir_ / "content" / "sounds" / "blip.toml");
    const std::string preset((std::istreambuf_iterator<char>(text)), {});
    // The key is made from the preset's text and the sample rate. The text must match the file
    // exactly; with another key load() would render afresh and the marked sample would not show.
    ClipCache(dir_ / "cache").store("sfx/blip", clip_key(preset, kSampleRate), marked);
    // The cache packs 16-bit samples, whose steps are about 0.00003, so 0.5 may come back slightly
    // off.
    EXPECT_NEAR(load()[0], 0.5f, 1e-4);
}

TEST_F(ClipCacheTest, AChangedPresetIsRenderedAfresh) {
    const auto c5 = load();
    write_preset("G5");
    const auto g5 = load();
    // The clip keeps its name, and so its place in the cache; only the changed text tells the old
    // samples from the new.
    EXPECT_NE(g5, c5);
    EXPECT_EQ(load(), g5);
}

TEST_F(ClipCacheTest, ADamagedFileIsIgnoredAndReplaced) {
    const auto good = load();
    const auto size = std::filesystem::file_size(cache_file());
    // Seven bytes off the end leave a proper beginning with an incomplete rest. The next load must
    // give the full clip and also write the file again, which the size check shows.
    std::filesystem::resize_file(cache_file(), size - 7);
    EXPECT_EQ(load(), good);
    EXPECT_EQ(std::filesystem::file_size(cache_file()), size);
    std::ofstream(cache_file(), std::ios::trunc) << "QXCLIP01 nonsense";
    EXPECT_EQ(load(), good);
}

}  // namespace
}  // namespace synth
