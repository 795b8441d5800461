// A recorded run of a real level holds the build, power-up and win sounds at the moments
// the game's log gives for them: what a player hears lines up with what the game does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "audio/sounds.hpp"
#include "content/game_setup.hpp"
#include "engine/script/script_runner.hpp"
#include "platform/openal/loopback_output.hpp"
#include "support/play_world.hpp"

using qx::testing::PlayWorld;

namespace {

constexpr size_t kPerFrame = 735;  // samples of one 1/60 s frame at 44100 Hz

struct Moment {
    std::string message;
    int64_t frame;
};

// How well `clip` matches the recording from `at` on: 1 for the clip alone, scaled.
double match(const std::vector<float>& left, const engine::AudioClip& clip, size_t at) {
    const size_t n = std::min<size_t>(clip.samples.size(), 2048);
    if (at + n > left.size()) return 0;
    double dot = 0, rec = 0, ref = 0;
    for (size_t i = 0; i < n; ++i) {
        dot += left[at + i] * clip.samples[i];
        rec += left[at + i] * left[at + i];
        ref += clip.samples[i] * clip.samples[i];
    }
    return rec > 0 && ref > 0 ? dot / std::sqrt(rec * ref) : 0;
}

// The best match of the clip's start within `slack` frames of the frame it should start in.
double best_match_near(const std::vector<float>& left, const engine::AudioClip& clip, int64_t frame, int slack) {
    double best = 0;
    const int64_t from = std::max<int64_t>(0, (frame - 1 - slack) * int64_t(kPerFrame));
    const int64_t to = (frame - 1 + slack) * int64_t(kPerFrame);
    for (int64_t at = from; at <= to; at += 3) best = std::max(best, match(left, clip, size_t(at)));
    return best;
}

}  // namespace

TEST(LevelRecording, SoundsStartInTheFramesTheLogNames) {
    PlayWorld w;
    ASSERT_NE(qx::Sounds::instance, nullptr);
    qx::Sounds::instance->ToggleMusic(false);  // muted music keeps playing, silently

    std::vector<float> left;
    std::string error;
    auto out = engine::LoopbackOutput::open(
        [&](const float* frames, size_t n) {
            for (size_t i = 0; i < n; ++i) left.push_back(frames[2 * i]);
        },
        error);
    ASSERT_TRUE(out) << error;

    std::vector<Moment> moments;
    const int sink = engine::Debug::add_sink([&](const engine::LogLine& l) {
        moments.push_back({l.message, w.world.time().frame_count()});
    });

    engine::ScriptRunner script;
    qx::register_script_commands(script);
    ASSERT_TRUE(qx::load_solution_script(w.setup, "LVL1", script, error)) << error;
    w.open("LVL1");
    out->update(w.world);
    bool next_scene = false;
    for (int f = 0; f < 60 * 40 && !next_scene; ++f) {
        ASSERT_TRUE(script.before_frame(w.world)) << script.error();
        w.world.step(engine::World::kHeadlessFrame);
        out->update(w.world);
        next_scene = std::any_of(moments.begin(), moments.end(),
                                 [](const Moment& m) { return m.message == "Preparing scene 'LVL2'"; });
    }
    engine::Debug::remove_sink(sink);
    ASSERT_TRUE(next_scene) << "the level was not won";

    auto& assets = w.world.assets();
    const auto built = assets.clip("sfx/towerBuilt");
    const auto power = assets.clip("sfx/powerUp");
    const auto win = assets.clip("sfx/winLvl");
    int builds = 0, powers = 0;
    for (const Moment& m : moments) {
        if (m.message == "Placed tower") {
            ++builds;
            EXPECT_GT(best_match_near(left, *built, m.frame, 1), 0.6) << "build sound at frame " << m.frame;
        }
        if (m.message == "power change na zasob") {
            ++powers;
            EXPECT_GT(best_match_near(left, *power, m.frame, 1), 0.6) << "power-up sound at frame " << m.frame;
        }
    }
    EXPECT_EQ(builds, 2);
    EXPECT_GE(powers, 1);
    // The next scene is asked for 6.3 s after the win; the win sound plays 2 s into it.
    const int64_t prepared =
        std::find_if(moments.begin(), moments.end(), [](const Moment& m) {
            return m.message == "Preparing scene 'LVL2'";
        })->frame;
    const int64_t win_frame = prepared - int64_t(std::lround((6.3 - 2.0) * 60));
    EXPECT_GT(best_match_near(left, *win, win_frame, 3), 0.6) << "win sound near frame " << win_frame;
    // And it is not there a second earlier: the match above is the sound starting, not any sound.
    EXPECT_LT(best_match_near(left, *win, win_frame - 60, 3), 0.3);
}
