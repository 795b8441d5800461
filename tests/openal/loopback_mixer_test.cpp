// The OpenAL backend rendering in step with game time: what plays, when, how loud, and
// how the engine's source controls (mute, pitch, loop, stop, seek, clip swap, pause,
// deactivation, destruction) come out in the mix.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/world.hpp"
#include "platform/openal/loopback_output.hpp"

namespace engine {
namespace {

constexpr int kRate = 44100;
constexpr size_t kFrame = 735;  // samples per 1/60 s frame

// A clip whose every sample tells where in the clip it is: 0.1 at the start rising to
// 0.9 at the end, so the mix shows which part of a clip is playing.
AudioClipRef ramp_clip(double seconds) {
    auto c = std::make_shared<AudioClip>();
    c->name = "ramp";
    c->samples.resize(size_t(seconds * kRate));
    for (size_t i = 0; i < c->samples.size(); ++i) c->samples[i] = 0.1f + 0.8f * float(i) / float(c->samples.size());
    return c;
}

// Runs `action` in the update of the given frame (counted from 1, as World::step does).
class AtFrame : public Component {
public:
    AtFrame(int64_t frame, std::function<void()> action) : frame_(frame), action_(std::move(action)) {}

protected:
    void update() override {
        if (world().time().frame_count() == frame_) action_();
    }

private:
    int64_t frame_;
    std::function<void()> action_;
};

class LoopbackMixer : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        out_ = LoopbackOutput::open([this](const float* s, size_t n) {
            chunks_.push_back(n);
            for (size_t i = 0; i < n; ++i) left_.push_back(s[2 * i]);
        }, error);
        ASSERT_TRUE(out_) << error;
    }

    AudioSource& source(AudioClipRef clip) {
        GameObject& o = world_.create_object("speaker");
        AudioSource& s = o.add_component<AudioSource>();
        s.set_clip(std::move(clip));
        return s;
    }
    void at(int64_t frame, std::function<void()> action) {
        world_.create_object("cue").add_component<AtFrame>(frame, std::move(action));
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            world_.step(World::kHeadlessFrame);
            out_->update(world_);
        }
    }
    // The mix at the start of the 0-based frame `frame`, `into` samples in.
    float mix_at(int64_t frame, size_t into = 0) const { return left_.at(size_t(frame) * kFrame + into); }
    bool silent(int64_t from_frame, int64_t to_frame) const {
        for (size_t i = size_t(from_frame) * kFrame; i < size_t(to_frame) * kFrame && i < left_.size(); ++i) {
            if (std::fabs(left_[i]) > 1e-4f) return false;
        }
        return true;
    }
    size_t first_sound() const {
        for (size_t i = 0; i < left_.size(); ++i) {
            if (std::fabs(left_[i]) > 1e-4f) return i;
        }
        return left_.size();
    }
    size_t last_sound() const {
        for (size_t i = left_.size(); i > 0; --i) {
            if (std::fabs(left_[i - 1]) > 1e-4f) return i - 1;
        }
        return 0;
    }
    // The mix level of a clip sample at full volume, measured on a frame known to play
    // the ramp at a known position.
    float gain_at(int64_t frame, double clip_seconds, double position) const {
        return mix_at(frame) / (0.1f + 0.8f * float(position / clip_seconds));
    }

    World world_;
    std::unique_ptr<LoopbackOutput> out_;
    std::vector<size_t> chunks_;
    std::vector<float> left_;
};

TEST_F(LoopbackMixer, RendersExactly735SamplesPerFrame) {
    run(600);
    EXPECT_EQ(out_->frames_rendered(), 600 * 735);
    ASSERT_EQ(chunks_.size(), 600u);
    for (size_t n : chunks_) ASSERT_EQ(n, kFrame);
    EXPECT_TRUE(silent(0, 600));
}

TEST_F(LoopbackMixer, AClipStartsInTheFrameItIsPlayed) {
    // 0-based frame 60 is the 61st step.
    AudioSource& s = source(ramp_clip(1.0));
    at(61, [&] { s.play(); });
    run(90);
    EXPECT_TRUE(silent(0, 60));
    EXPECT_GE(first_sound(), 60 * kFrame);
    EXPECT_LT(first_sound(), 61 * kFrame);
    // From the clip's first sample on.
    EXPECT_NEAR(mix_at(60) / gain_at(70, 1.0, 10 / 60.0), 0.1f, 0.01f);
}

TEST_F(LoopbackMixer, OneShotsPlayOnceToTheirEnd) {
    AudioSource& s = source(ramp_clip(0.5));
    at(1, [&] { s.play(); });
    run(60);
    EXPECT_NEAR(double(last_sound()), 0.5 * kRate, kFrame);
    EXPECT_FALSE(s.is_playing());
}

TEST_F(LoopbackMixer, MutingSilencesWithoutStopping) {
    AudioSource& s = source(ramp_clip(2.0));
    at(1, [&] { s.play(); });
    at(31, [&] { s.mute = true; });
    at(61, [&] { s.mute = false; });
    run(90);
    const float gain = gain_at(20, 2.0, 20 / 60.0);
    EXPECT_GT(gain, 0.3f);
    // Silent while muted (a few samples of fade at each edge aside)...
    EXPECT_TRUE(silent(31, 60));
    // ...but the clip went on playing: it comes back a second further on.
    EXPECT_TRUE(s.is_playing());
    EXPECT_NEAR(mix_at(70) / gain, 0.1f + 0.8f * (70 / 60.0f) / 2.0f, 0.01f);
}

TEST_F(LoopbackMixer, VolumeScalesTheMix) {
    AudioSource& a = source(ramp_clip(1.0));
    at(1, [&] { a.play(); });
    run(20);
    const float full = mix_at(10);
    world_.destroy(a.game_object());
    AudioSource& b = source(ramp_clip(1.0));
    b.volume = 0.25f;
    at(21, [&] { b.play(); });
    run(20);
    EXPECT_NEAR(mix_at(30) / full, 0.25f, 0.01f);
}

TEST_F(LoopbackMixer, PitchChangesTheSpeed) {
    AudioSource& s = source(ramp_clip(1.0));
    s.pitch = 2;
    at(1, [&] { s.play(); });
    run(60);
    // A second of clip is over in half a second, in the mix as in the engine.
    EXPECT_NEAR(double(last_sound()), 0.5 * kRate, kFrame);
    EXPECT_FALSE(s.is_playing());
    // Halfway through, a quarter of a second in, it plays the clip's middle.
    EXPECT_NEAR(mix_at(15) / gain_at(3, 1.0, 2 * 3 / 60.0), 0.5f, 0.02f);
}

TEST_F(LoopbackMixer, LoopingClipsWrapAround) {
    AudioSource& s = source(ramp_clip(0.25));
    s.loop = true;
    at(1, [&] { s.play(); });
    run(120);
    EXPECT_TRUE(s.is_playing());
    EXPECT_LT(s.time(), 0.25f);
    EXPECT_GE(last_sound(), 120 * kFrame - 1);
    // 0.3 s in is 0.05 s into the second time round: low on the ramp again.
    const float gain = gain_at(3, 0.25, 3 / 60.0);
    EXPECT_NEAR(mix_at(18) / gain, 0.1f + 0.8f * 0.05f / 0.25f, 0.02f);
}

TEST_F(LoopbackMixer, StopSilencesAndTheNextPlayStartsFromTheTop) {
    AudioSource& s = source(ramp_clip(2.0));
    at(1, [&] { s.play(); });
    at(31, [&] { s.stop(); });
    at(61, [&] { s.play(); });
    float time_after_stop = -1;
    bool playing_after_stop = true;
    at(32, [&] {
        time_after_stop = s.time();
        playing_after_stop = s.is_playing();
    });
    run(80);
    EXPECT_TRUE(silent(31, 60));
    EXPECT_FLOAT_EQ(time_after_stop, 0);
    EXPECT_FALSE(playing_after_stop);
    EXPECT_TRUE(s.is_playing());
    EXPECT_NEAR(mix_at(60) / gain_at(10, 2.0, 10 / 60.0), 0.1f, 0.01f);
}

TEST_F(LoopbackMixer, SeekingMovesThePlayPosition) {
    AudioSource& s = source(ramp_clip(2.0));
    at(1, [&] { s.play(); });
    at(11, [&] { s.set_time(1.5f); });
    run(20);
    // In the very frame of the seek.
    EXPECT_NEAR(mix_at(10, 367) / gain_at(5, 2.0, 5 / 60.0), 0.1f + 0.8f * (1.5f + 0.5f / 60.0f) / 2.0f, 0.01f);
}

TEST_F(LoopbackMixer, PlayingFromAPositionStartsThere) {
    AudioSource& s = source(ramp_clip(2.0));
    at(1, [&] {
        s.play();
        s.set_time(1.0f);
    });
    run(10);
    // The mixer fades a voice that starts mid-clip in over its first frame; from the
    // next frame on it plays where the source is.
    EXPECT_GT(mix_at(0, 734), 0.2f);
    EXPECT_NEAR(mix_at(1) / gain_at(5, 2.0, 1.0 + 5 / 60.0), 0.1f + 0.8f * (1.0f + 1 / 60.0f) / 2.0f, 0.01f);
}

TEST_F(LoopbackMixer, SwappingTheClipStopsItAndPlayPlaysTheNewOne) {
    AudioSource& s = source(ramp_clip(2.0));
    auto quiet = std::make_shared<AudioClip>();
    quiet->samples.assign(kRate, -0.2f);
    at(1, [&] { s.play(); });
    at(21, [&] { s.set_clip(quiet); });
    at(41, [&] { s.play(); });
    run(60);
    EXPECT_GT(mix_at(10), 0);
    EXPECT_TRUE(silent(21, 40));
    EXPECT_LT(mix_at(50), 0);
}

TEST_F(LoopbackMixer, PausedAndInactiveSourcesHoldTheirPlace) {
    AudioSource& s = source(ramp_clip(2.0));
    at(1, [&] { s.play(); });
    at(21, [&] { s.pause(); });
    at(41, [&] { s.unpause(); });
    at(61, [&] { s.game_object().set_active(false); });
    run(80);
    s.game_object().set_active(true);
    run(20);
    EXPECT_TRUE(silent(21, 40));
    EXPECT_TRUE(silent(61, 80));
    // 100 frames have passed; the clip was held for 40 of them: it plays the 61st frame's part.
    const float gain = gain_at(10, 2.0, 10 / 60.0);
    EXPECT_NEAR(mix_at(90) / gain, 0.1f + 0.8f * (50 / 60.0f) / 2.0f, 0.02f);
}

TEST_F(LoopbackMixer, DestroyedSourcesFallSilent) {
    AudioSource& s = source(ramp_clip(2.0));
    at(1, [&] { s.play(); });
    at(21, [&] { world_.destroy(s.game_object()); });
    run(40);
    EXPECT_GT(mix_at(10), 0);
    EXPECT_TRUE(silent(21, 40));
}

TEST_F(LoopbackMixer, SourcesMixTogether) {
    AudioSource& a = source(ramp_clip(1.0));
    at(1, [&] { a.play(); });
    run(10);
    const float alone = mix_at(5);
    AudioSource& b = source(ramp_clip(1.0));
    at(11, [&] { b.play(); });
    run(10);
    // At 0-based frame 15, a is 15 frames into its clip and b 5.
    const auto ramp = [](int frames) { return 0.1f + 0.8f * float(frames) / 60.0f; };
    EXPECT_NEAR(mix_at(15), alone / ramp(5) * (ramp(15) + ramp(5)), 0.01f);
}

}  // namespace
}  // namespace engine
