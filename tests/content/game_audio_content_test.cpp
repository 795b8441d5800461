// The game's own sounds and music in content/: every clip the audio controller plays
// exists, reads without error, and plays clean; rendering waits for the first request and
// is kept in the clip cache.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/sound/audio_library.hpp"
#include "content/sound/clip_cache.hpp"
#include "content/sound/clip_finisher.hpp"
#include "engine/assets.hpp"

namespace qx {
namespace {

// Renders the game's real sounds and music and measures the samples, then tests loading and the
// clip cache on small presets written for the purpose. The lists below name what must exist and
// fix the expected clip count. Loading reads the presets and registers names; samples are made
// when a clip is first asked for, and the suite shares one asset store so that each is rendered
// once. The cache tests do the opposite and use a new store for every load, so that anything
// reused must have come from disk.
const char* const kEffects[] = {
    "kropka",  "winLvl", "startLvl", "finalWin", "btnClick", "destroy", "towerBuilt", "takeTower", "deny",
    "bubble",  "powerUp", "waterUp", "spikes",   "cover",    "wind",    "rocket",     "shift",     "strawberry",
    "wormmove", "bomb",  "warpopen", "warpenter", "warphitground", "movepyramid", "movepyramidDone",
};
const char* const kMusic[] = {"track0", "track1", "track2", "track3", "warp", "ending"};

std::filesystem::path fresh_folder(const std::string& name) {
    const auto dir = std::filesystem::path(QUORLEX_BINARY_DIR) / "test-output" / name;
    // Emptied first, so that files left by an earlier run cannot satisfy a test.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Rendering every piece takes a moment: the suite renders the content once.
class GameAudio : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        assets_ = new engine::Assets;
        result_ = new AudioLoadResult(load_audio_clips(*assets_, QUORLEX_CONTENT_DIR));
    }
    static void TearDownTestSuite() {
        delete assets_;
        delete result_;
    }
    static engine::Assets* assets_;
    static AudioLoadResult* result_;
};
engine::Assets* GameAudio::assets_ = nullptr;
AudioLoadResult* GameAudio::result_ = nullptr;

TEST_F(GameAudio, EveryFileReadsWithoutError) {
    for (const std::string& e : result_->errors) ADD_FAILURE() << e;
    // The count is exact, 25 effects and 6 pieces making 31. A new sound file in the content must
    // therefore be added to the lists above, or this fails.
    EXPECT_EQ(result_->clips, int(std::size(kEffects) + std::size(kMusic)));
}

TEST_F(GameAudio, EveryEffectAndPieceTheControllerPlaysExists) {
    for (const char* e : kEffects) EXPECT_TRUE(assets_->has_clip(std::string("sfx/") + e)) << e;
    for (const char* m : kMusic) EXPECT_TRUE(assets_->has_clip(std::string("music/") + m)) << m;
}

TEST_F(GameAudio, EveryClipPeaksBelowFullScaleAndIsSound) {
    // Goes through the names the store knows, not the lists above, and asking for each clip is
    // what renders it.
    for (const std::string& name : assets_->clip_names()) {
        const engine::AudioClipRef clip = assets_->clip(name);
        ASSERT_TRUE(clip) << name;
        ASSERT_FALSE(clip->samples.empty()) << name;
        bool finite = true;
        // One NaN or infinity spoils the whole clip, and is looked for first because comparisons
        // with NaN are false and could hide it from a peak measurement.
        for (float x : clip->samples) finite = finite && std::isfinite(x);
        EXPECT_TRUE(finite) << name;
        const float peak = peak_level(clip->samples);
        // The limit of 0.95 is about -0.4 dBFS, and the lower one of 0.05 about -26 dBFS.
        EXPECT_LT(peak, 0.95f) << name << " peaks at " << 20 * std::log10(peak) << " dBFS";
        EXPECT_GT(peak, 0.05f) << name << " is nearly silent";
        EXPECT_EQ(clip->sample_rate, kAudioSampleRate) << name;
        // No click at the end of a one-shot clip.
        if (name != "music/warp") {
            // A clip cut off away from zero jumps to silence, which is heard as a click. The
            // looping track is left out because its end runs on into its start.
            EXPECT_LT(std::fabs(clip->samples.back()), 1e-3f) << name;
        }
    }
    EXPECT_TRUE(assets_->missing().empty());
}

TEST_F(GameAudio, EffectsAreShortAndPiecesAreLong) {
    for (const char* e : kEffects) {
        EXPECT_LT(assets_->clip(std::string("sfx/") + e)->length(), 3.0f) << e;
    }
    for (const char* m : kMusic) {
        EXPECT_GT(assets_->clip(std::string("music/") + m)->length(), 15.0f) << m;
    }
}

TEST_F(GameAudio, TheWarpTrackLoopsWithoutASeam) {
    const auto& s = assets_->clip("music/warp")->samples;
    // Its length is whole bars (8 bars of 16 steps at 88 beats a minute), and the sound
    // runs on across the loop point instead of stopping and starting.
    EXPECT_NEAR(double(s.size()), 8 * 4 * 60.0 / 88 * kAudioSampleRate, 1);
    // The two samples on either side of the loop point must not all be silent, which would mean
    // that the sound had died away before the loop.
    EXPECT_GT(std::fabs(s.front()) + std::fabs(s[1]) + std::fabs(s.back()) + std::fabs(s[s.size() - 2]), 1e-4f);
    // The step from the last sample back to the first must be small, as a jump there would click
    // on every pass.
    EXPECT_LT(std::fabs(s.front() - s.back()), 0.05f);
}

TEST(AudioLibrary, RendersAClipOnlyWhenAskedForIt) {
    engine::Assets assets;
    const AudioLoadResult r = load_audio_clips(assets, QUORLEX_CONTENT_DIR);
    EXPECT_GT(r.clips, 0);
    // Clips are known after loading, but none has been rendered yet.
    EXPECT_TRUE(assets.clips().empty());
    const auto clip = assets.clip("sfx/kropka");
    EXPECT_EQ(assets.clips().size(), 1u);
    EXPECT_EQ(assets.clip("sfx/kropka"), clip);  // made once
}

TEST(AudioLibrary, ABadFileIsReportedAndTheOthersStillLoad) {
    const auto dir = fresh_folder("bad-sounds");
    std::filesystem::create_directories(dir / "sounds");
    std::filesystem::create_directories(dir / "music");
    std::ofstream(dir / "sounds" / "good.toml") << "[[layer]]\nnote = \"C5\"\n";
    // The unknown wave stands on the third line, the one the complaint must name.
    std::ofstream(dir / "sounds" / "bad.toml") << "[[layer]]\nnote = \"C5\"\nwave = \"bell\"\n";
    std::ofstream(dir / "sounds" / "notes.txt") << "not a preset";
    engine::Assets assets;
    const AudioLoadResult r = load_audio_clips(assets, dir);
    // The text file counts neither as a clip nor as an error, and the bad preset does not stop the
    // good one.
    EXPECT_EQ(r.clips, 1);
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_NE(r.errors[0].find("bad.toml:3: 'wave'"), std::string::npos) << r.errors[0];
    // A clip's name is its folder's prefix and the file name without its extension.
    EXPECT_TRUE(assets.has_clip("sfx/good"));
    EXPECT_FALSE(assets.has_clip("sfx/bad"));
}

TEST(AudioLibrary, AMissingFolderIsOneError) {
    engine::Assets assets;
    const AudioLoadResult r = load_audio_clips(assets, fresh_folder("no-sounds"));
    EXPECT_EQ(r.clips, 0);
    EXPECT_EQ(r.errors.size(), 2u);  // sounds/ and music/
}

class ClipCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // ctest runs tests side by side: each its own folder.
        dir_ = fresh_folder(std::string("clip-cache-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_ / "content" / "sounds");
        std::filesystem::create_directories(dir_ / "content" / "music");
        // Written before each test, so every test starts from the same note and an unused cache
        // folder.
        write_preset("C5");
    }
    void write_preset(const char* note) {
        // Truncates the old preset, and the temporary stream is closed before the next load reads
        // the file.
        std::ofstream(dir_ / "content" / "sounds" / "blip.toml") << "[[layer]]\nnote = \"" << note << "\"\n";
    }
    // The store is local, so no rendered clip is carried in memory from one call to the next. The
    // returned reference is used after that store is gone.
    engine::AudioClipRef load() {
        engine::Assets assets;
        load_audio_clips(assets, dir_ / "content", dir_ / "cache");
        return assets.clip("sfx/blip");
    }
    // Asks the cache itself for the path, so the tests do not depend on how its files are named.
    std::filesystem::path cache_file() const { return ClipCache(dir_ / "cache").file_for("sfx/blip"); }
    std::filesystem::path dir_;
};

TEST_F(ClipCacheTest, ARenderedClipIsKeptAndReadBackTheSame) {
    const auto first = load();
    ASSERT_TRUE(std::filesystem::exists(cache_file()));
    // Read back, not rendered: a file holding other (valid) samples under the same key wins.
    const auto second = load();
    EXPECT_EQ(second->samples, first->samples);
    std::vector<float> marked = first->samples;
    // Equal samples alone could also come from rendering again, so one sample is altered to show
    // where the next load gets its data.
    marked[0] = 0.5f;
    std::ifstream text(dir_ / "content" / "sounds" / "blip.toml");
    const std::string preset((std::istreambuf_iterator<char>(text)), {});
    // The key must be the one the loader works out, from the preset's exact text and the sample
    // rate; under any other key the marked samples would be passed over and the clip rendered.
    ClipCache(dir_ / "cache").store("sfx/blip", clip_key(preset, kAudioSampleRate), marked);
    EXPECT_NEAR(load()->samples[0], 0.5f, 1e-4);
}

TEST_F(ClipCacheTest, AChangedPresetIsRenderedAfresh) {
    const auto c5 = load();
    write_preset("G5");
    const auto g5 = load();
    // The clip's name is unchanged, so a cache that went by name alone would return the old note
    // here.
    EXPECT_NE(g5->samples, c5->samples);
    // The new rendering has taken the old one's place, and a further load gives the same samples.
    EXPECT_EQ(load()->samples, g5->samples);
}

TEST_F(ClipCacheTest, ADamagedFileIsIgnoredAndReplaced) {
    const auto good = load();
    const auto size = std::filesystem::file_size(cache_file());
    // Seven bytes short, so the samples can no longer be read in full.
    std::filesystem::resize_file(cache_file(), size - 7);
    EXPECT_EQ(load()->samples, good->samples);
    // The right samples could come from rendering alone; the restored size shows that the file was
    // written again too.
    EXPECT_EQ(std::filesystem::file_size(cache_file()), size);
    // This time the whole content is replaced by a few words of text, and the load must again fall
    // back to rendering.
    std::ofstream(cache_file(), std::ios::trunc) << "QXCLIP01 nonsense";
    EXPECT_EQ(load()->samples, good->samples);
}

}  // namespace
}  // namespace qx
