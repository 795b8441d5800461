// The glue between the synthesiser and the engine: every clip the audio controller plays
// is in the content library, made on its first request and only once.
#include <gtest/gtest.h>

#include <string>

#include "audio/sounds.hpp"
#include "content/audio/audio_library.hpp"
#include "engine/assets.hpp"

namespace qx {
namespace {

TEST(AudioLibrary, EveryEffectAndPieceTheControllerPlaysExists) {
    engine::Assets assets;
    const AudioLoadResult r = load_audio_clips(assets, QUORLEX_CONTENT_DIR);
    EXPECT_TRUE(r.errors.empty());
    for (const Sounds::Effect& e : Sounds::Effects()) EXPECT_TRUE(assets.has_clip(std::string("sfx/") + e.name)) << e.name;
    for (const char* m : {"track0", "track1", "track2", "track3", "warp", "ending"}) {
        EXPECT_TRUE(assets.has_clip(std::string("music/") + m)) << m;
    }
}

TEST(AudioLibrary, RendersAClipOnlyWhenAskedForItAndOnce) {
    engine::Assets assets;
    const AudioLoadResult r = load_audio_clips(assets, QUORLEX_CONTENT_DIR);
    EXPECT_GT(r.clips, 0);
    EXPECT_TRUE(assets.clips().empty());
    const auto clip = assets.clip("sfx/kropka");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->sample_rate, kAudioSampleRate);
    EXPECT_FALSE(clip->samples.empty());
    EXPECT_EQ(assets.clips().size(), 1u);
    EXPECT_EQ(assets.clip("sfx/kropka"), clip);
}

}  // namespace
}  // namespace qx
