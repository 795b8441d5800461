// The music: the track cycle, the warp track, restarting and the fade-in.
#include <functional>
#include <vector>

#include "engine/debug.hpp"
#include "sounds_fixture.hpp"

using namespace qx;
using qx::testing::silent_clip;
using qx::testing::SoundsWorld;

namespace {

// The background tracks in the order they start over `seconds`, stepping frames with `step`.
std::vector<std::string> tracks_heard(Sounds& s, float seconds, const std::function<void()>& step) {
    // A start is seen as a change of the source's play serial. The serial is read before the first
    // step, so a track that is already playing is not listed, only those that start later. The
    // source is looked at once per frame, so two starts within one frame would give one entry.
    std::vector<std::string> out;
    uint64_t serial = s.music->play_serial();
    for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
        step();
        if (s.music->play_serial() != serial && s.music->clip()) {
            serial = s.music->play_serial();
            out.push_back(s.music->clip()->name);
        }
    }
    return out;
}

}  // namespace

class MusicCycle : public SoundsWorld {
protected:
    // Steps the fixture's own world. A test that builds a world of its own has to call
    // tracks_heard with a step for that world instead.
    std::vector<std::string> heard(Sounds& s, float seconds) {
        return tracks_heard(s, seconds, [this] { frames(1); });
    }
};

// PlayMusic only launches a routine, and the first track starts on the next frame. The second call
// must find the cycle already started and add no routine.
TEST_F(MusicCycle, TwoPlayMusicCallsStartOneCycle) {
    Sounds& s = controller();
    Sounds::PlayMusic();
    Sounds::PlayMusic();
    EXPECT_TRUE(Sounds::musicCycleStarted);
    EXPECT_EQ(world.routines().running_count(), 1u);
    EXPECT_FALSE(s.music->is_playing()) << "the cycle waits one frame";
    frames(1);
    EXPECT_EQ(playing(s), "music/track0");
    // A second cycle would start every track twice.
    const auto got = heard(s, 1.5f);
    // 1.5 s is enough for two starts: track0 lasts 0.5 s and track1 0.6 s, so track2 begins at
    // about 1.1 s and runs past the end of the window.
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got[0], "music/track1");
    EXPECT_EQ(got[1], "music/track2");
    // The extra one is track0, which started before the recording began. Two starts in the same
    // frame would give one entry in the list but raise the serial by two, so this catches a
    // doubled cycle that the names alone could hide.
    EXPECT_EQ(s.music->play_serial(), got.size() + 1);
}

TEST_F(MusicCycle, AfterTheFourthTrackTheFirstStartsAgain) {
    Sounds& s = controller();
    Sounds::PlayMusic();
    frames(1);
    const std::vector<std::string> expected{"music/track1", "music/track2", "music/track3", "music/track0",
                                            "music/track1"};
    // The lengths 0.5, 0.6, 0.7, 0.8 and 0.5 s add up to 3.1 s, when track1 starts for the second
    // time. The remaining half second allows for the frames lost between tracks.
    auto got = heard(s, 3.6f);
    // The size is asserted first because resize would pad a short list with empty names. Cutting a
    // longer list drops any further start that falls inside the window.
    ASSERT_GE(got.size(), expected.size());
    got.resize(expected.size());
    EXPECT_EQ(got, expected);
}

TEST_F(MusicCycle, TracksBeyondTheFourthNeverPlayAndFewerTracksPlayOnce) {
    struct Case {
        int tracks;
        std::vector<std::string> expected;  // every start over 4.5 s
    };
    const Case cases[] = {
        {0, {}},
        {2, {"t0", "t1"}},
        {5, {"t0", "t1", "t2", "t3", "t0", "t1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tracks);
        // Each case has its own world. It is destroyed at the end of the pass, which clears the
        // static instance and the started flag, so the next controller can become the instance.
        engine::World w;
        Sounds& s = add_sound_controller(w);
        s.musics.clear();
        // Clips of 0.5 s leave room for up to nine starts in 4.5 s, more than the longest expected
        // list needs.
        for (int i = 0; i < c.tracks; ++i) s.musics.emplace_back(silent_clip("t" + std::to_string(i), 0.5f));
        Sounds::PlayMusic();
        const auto got = tracks_heard(s, 4.5f, [&w] { w.step(engine::World::kHeadlessFrame); });
        // With five tracks the cycle is still running when the time is up, so only the first six
        // starts are compared: t3 is followed by t0, and t4 is passed over.
        auto first = got;
        if (first.size() > c.expected.size()) first.resize(c.expected.size());
        EXPECT_EQ(first, c.expected);
        // With fewer than four tracks the cycle ends after one pass. Here the exact number of
        // starts counts, the source must be silent and the routine gone.
        if (c.tracks < 4) {
            EXPECT_EQ(got.size(), c.expected.size()) << "the cycle goes on";
            EXPECT_FALSE(s.music->is_playing());
            EXPECT_EQ(w.routines().running_count(), 0u) << "the cycle should have ended";
        }
    }
}

TEST_F(MusicCycle, AnEmptiedSourceGetsTheCurrentTrackBackWhereItWas) {
    Sounds& s = controller();
    // At 60 frames a second the test lasts under two seconds, so a 3 s clip cannot end by itself
    // and be mistaken for a change of track.
    s.musics[0] = MusicClip(silent_clip("long", 3.0f));
    Sounds::PlayMusic();
    frames(1 + 60);
    const float at = s.music->time();
    ASSERT_GT(at, 0.9f);
    s.music->set_clip(nullptr);
    // The cycle puts the clip back from its own routine, so this takes some frames; eight is the
    // most the test accepts.
    ASSERT_TRUE(frames_until([&] { return s.music->clip() != nullptr; }, 8));
    EXPECT_EQ(playing(s), "long");
    // The position may be off by a few frames either way, but a clip started again from zero would
    // be almost a second behind and fail here.
    EXPECT_GT(s.music->time(), at - 0.12f);
    EXPECT_LT(s.music->time(), at + 0.15f);
    // It carries on with the same track, not the next one.
    frames(30);
    EXPECT_EQ(playing(s), "long");
}

TEST_F(MusicCycle, TheWarpTrackLoopsUntilStoppedThenTheNextTrackPlays) {
    Sounds& s = controller();
    Sounds::PlayMusic();
    frames(10);
    Sounds::PlayMusicWarp();
    EXPECT_EQ(playing(s), "music/warp");
    EXPECT_TRUE(s.music->loop);
    // The displaced background clip is kept in oldClip, which is what StopMusicWarp later puts
    // back into the source.
    EXPECT_EQ(s.oldClip, clip("music/track0"));
    EXPECT_FALSE(s.musicWarp->is_playing()) << "the warp source only holds the clip";
    // 120 frames are 2 s and the warp clip lasts 0.4 s, so without looping it would have ended
    // long before.
    frames(120);  // three times the warp track's length
    EXPECT_EQ(playing(s), "music/warp");

    // The capture opens only now, so the line naming track0 must come from StopMusicWarp and not
    // from the start of the cycle.
    engine::LogCapture log;
    Sounds::StopMusicWarp();
    EXPECT_FALSE(s.music->loop);
    // The old clip is put back but not played. The cycle then finds a silent source, takes track0
    // as finished and goes on to track1.
    EXPECT_EQ(s.music->clip(), clip("music/track0"));
    EXPECT_FALSE(s.music->is_playing());
    EXPECT_TRUE(log.contains("music/track0"));
    ASSERT_TRUE(frames_until([&] { return s.music->is_playing(); }, 8));
    EXPECT_EQ(playing(s), "music/track1");
}

TEST_F(MusicCycle, AStoppedWarpTrackHoldsTheCycleUntilItIsSwappedOut) {
    Sounds& s = controller();
    Sounds::PlayMusic();
    frames(10);
    Sounds::PlayMusicWarp();
    // The source is stopped while it still holds the warp clip. Silence alone must not move the
    // cycle on here, even over a full second; the swap back in StopMusicWarp does that.
    s.music->stop();
    frames(60);
    EXPECT_EQ(s.music->clip(), clip("music/warp"));
    EXPECT_FALSE(s.music->is_playing());
    Sounds::StopMusicWarp();
    ASSERT_TRUE(frames_until([&] { return s.music->is_playing(); }, 8));
    EXPECT_EQ(playing(s), "music/track1");
}

TEST_F(MusicCycle, StopMusicWarpDuringABackgroundTrackChangesNothing) {
    Sounds& s = controller();
    Sounds::PlayMusic();
    frames(10);
    const float at = s.music->time();
    Sounds::StopMusicWarp();
    EXPECT_EQ(playing(s), "music/track0");
    // No frame passes between the two readings, so the times must match exactly; any restart or
    // seek would show.
    EXPECT_EQ(s.music->time(), at);
    EXPECT_FALSE(s.music->loop);
    // The map gains a key when a clip is first made, so count says whether a clip was asked for,
    // not how often. StopMusicWarp has to recognise a background track without loading the warp
    // clip.
    EXPECT_EQ(requests.count("music/warp"), 0u) << "the warp track was rendered for nothing";
    // This makes 22 frames in all, about 0.37 s, still inside the 0.5 s of track0.
    frames(12);
    EXPECT_EQ(playing(s), "music/track0");
}

TEST_F(MusicCycle, TwoWarpZonesInARowStillReturnToTheCycle) {
    Sounds& s = controller();
    Sounds::PlayMusic();
    frames(10);
    Sounds::PlayMusicWarp();
    frames(10);
    Sounds::PlayMusicWarp();
    // The second call finds the warp clip already in the source. If it saved that clip as the old
    // one, StopMusicWarp would put the warp track back and the cycle would stay held.
    EXPECT_EQ(s.oldClip, clip("music/track0"));
    Sounds::StopMusicWarp();
    ASSERT_TRUE(frames_until([&] { return s.music->is_playing(); }, 8));
    EXPECT_EQ(playing(s), "music/track1");
}

TEST_F(MusicCycle, MusicIsAskedForOnlyWhenItIsFirstPlayed) {
    Sounds& s = controller();
    for (const char* name : {"music/track0", "music/track1", "music/warp", "music/ending"}) {
        EXPECT_EQ(requests.count(name), 0u) << name;
    }
    // Effects differ from music: their clips are fetched when the controller is created.
    EXPECT_EQ(requests.count("sfx/bubble"), 1u);
    Sounds::PlayMusic();
    frames(1);
    EXPECT_EQ(requests.count("music/track0"), 1u);
    EXPECT_EQ(requests.count("music/track1"), 0u);
    Sounds::PlayMusicWarp();
    EXPECT_EQ(requests.count("music/warp"), 1u);
    EXPECT_EQ(requests.count("music/ending"), 0u);
    Sounds::PlayEndingBaby();
    EXPECT_EQ(requests.count("music/ending"), 1u);
    (void)s;
}

TEST_F(MusicCycle, RestartMusicPlaysTheTrackFromItsStartAtFullVolume) {
    Sounds& s = controller();
    Sounds::PlayMusic();
    // The track has to be well under way and the volume at zero, or the checks for a fresh start
    // at full volume would prove nothing.
    frames(20);
    Sounds::VolumeMusic(0);
    const uint64_t starts = s.music->play_serial();
    Sounds::RestartMusic();
    EXPECT_EQ(playing(s), "music/track0");
    EXPECT_EQ(s.music->time(), 0.0f);
    EXPECT_EQ(s.music->volume, 1.0f);
    EXPECT_EQ(s.music->play_serial(), starts + 1);
}

TEST_F(MusicCycle, VolumeMusicSetsTheVolumeWithinZeroToOne) {
    Sounds& s = controller();
    for (const auto& [asked, set] : {std::pair{0.4f, 0.4f}, std::pair{1.575f, 1.0f}, std::pair{-0.2f, 0.0f}}) {
        Sounds::VolumeMusic(asked);
        EXPECT_EQ(s.music->volume, set) << asked;
    }
}

// The fade adds 0.01875 per frame whatever the frame's length. From 0, 53 frames reach 0.99375 and
// the 54th would give 1.0125, which is held at 1 and ends the fade.
TEST_F(MusicCycle, TheFadeInClimbsAFixedStepPerFrameFromBelowFourFifths) {
    Sounds& s = controller();
    Sounds::VolumeMusic(0);
    Sounds::RestoreMusic();
    EXPECT_TRUE(s.restoringMusic);
    float last = 0;
    int steps = 0;
    // The limit of 100 keeps a fade that never finishes from hanging the test.
    while (s.restoringMusic && steps < 100) {
        world.step(1.0f / 20.0f);  // a slow frame climbs no faster
        ++steps;
        // The last step is left out because it is cut short at full volume: it adds only 0.00625.
        if (s.restoringMusic) {
            EXPECT_NEAR(s.music->volume - last, 0.01875f, 1e-4f) << steps;
        }
        last = s.music->volume;
    }
    EXPECT_EQ(steps, 54);
    EXPECT_EQ(s.music->volume, 1.0f);
    frames(5);
    EXPECT_EQ(s.music->volume, 1.0f);

    // From 0.8 upwards no fade begins and the volume stays where it was, so 0.8 itself is already
    // outside the fading range.
    for (const float start : {0.8f, 0.95f, 1.0f}) {
        Sounds::VolumeMusic(start);
        Sounds::RestoreMusic();
        EXPECT_FALSE(s.restoringMusic) << start;
        frames(10);
        EXPECT_EQ(s.music->volume, start);
    }
}
