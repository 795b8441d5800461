// Sound effects: each operation plays its own source, the switch mutes without stopping,
// and the few effects with their own rules.
#include <set>

#include "flow/game_manager.hpp"
#include "sounds_fixture.hpp"

using namespace qx;
using qx::testing::SoundsWorld;

namespace {

// One row of the table: a play operation and the source it must start. The source is a pointer to
// member, so the table can be built before any Sounds object exists; `s.*c.source` then picks it
// from the one under test.
struct EffectCase {
    const char* op;
    void (*play)();
    Sounds::Source Sounds::*source;
    // False means that a second call during playback must change nothing.
    bool restartsWhilePlaying;
};

// Has to match Sounds::Effects(): the first test compares the number of distinct sources there
// with the number of rows here, so an effect added on one side alone fails.
const EffectCase kEffectCases[] = {
    {"PlayStartLevel", &Sounds::PlayStartLevel, &Sounds::startLvl, true},
    {"PlayWinLevel", &Sounds::PlayWinLevel, &Sounds::winLvl, true},
    {"PlayButtonClick", &Sounds::PlayButtonClick, &Sounds::btnClick, true},
    {"PlayTowerTake", &Sounds::PlayTowerTake, &Sounds::takeTower, true},
    {"PlayTowerBuild", &Sounds::PlayTowerBuild, &Sounds::towerBuilt, true},
    {"PlayShift", &Sounds::PlayShift, &Sounds::shift, true},
    {"PlayBomb", &Sounds::PlayBomb, &Sounds::bomb, true},
    {"PlayDeny", &Sounds::PlayDeny, &Sounds::deny, true},
    {"PlayDestroy", &Sounds::PlayDestroy, &Sounds::destroy, true},
    {"PlayPowerUp", &Sounds::PlayPowerUp, &Sounds::powerUp, true},
    {"PlayWaterUp", &Sounds::PlayWaterUp, &Sounds::waterUp, true},
    {"PlayBubble", &Sounds::PlayBubble, &Sounds::bubble, true},
    {"PlayRocket", &Sounds::PlayRocket, &Sounds::rocket, true},
    {"PlaySpikes", &Sounds::PlaySpikes, &Sounds::spikes, false},
    {"PlayWind", &Sounds::PlayWind, &Sounds::wind, true},
    {"PlayWorm", &Sounds::PlayWorm, &Sounds::wormmove, true},
    {"PlayStrawberry", &Sounds::PlayStrawberry, &Sounds::strawberry, true},
    {"PlayCover", &Sounds::PlayCover, &Sounds::cover, true},
    {"PlayFinal", &Sounds::PlayFinal, &Sounds::finalWin, true},
    {"PlayWarpOpen", &Sounds::PlayWarpOpen, &Sounds::warpopen, true},
    {"PlayWarpEnter", &Sounds::PlayWarpEnter, &Sounds::warpenter, true},
    {"PlayWarpHit", &Sounds::PlayWarpHit, &Sounds::warphitground, true},
    {"PlayKropka", &Sounds::PlayKropka, &Sounds::kropka, true},
    {"PlayPyramidMove", &Sounds::PlayPyramidMove, &Sounds::movepyramid, true},
    {"PlayPyramidDone", &Sounds::PlayPyramidDone, &Sounds::movepyramidDone, true},
};

// Works from Sounds::Effects(), not from the table, so a source without a row is stopped as well.
void stop_all_effects(Sounds& s) {
    for (const Sounds::Effect& e : Sounds::Effects()) (s.*e.source)->stop();
}

}  // namespace

TEST_F(SoundsWorld, EveryEffectHasASourceWithItsOwnClip) {
    Sounds& s = controller();
    std::set<const engine::AudioSource*> sources;
    for (const Sounds::Effect& e : Sounds::Effects()) {
        const engine::AudioSource* source = (s.*e.source).get();
        // Ends the test at once, as the following checks dereference the source.
        ASSERT_NE(source, nullptr) << e.name;
        EXPECT_TRUE(source->game_object().is_child_of(s.game_object())) << e.name;
        ASSERT_NE(source->clip(), nullptr) << e.name;
        EXPECT_EQ(source->clip()->name, std::string("sfx/") + e.name);
        // A set of addresses: two effects sharing one source would leave it smaller than the
        // table.
        sources.insert(source);
    }
    EXPECT_EQ(sources.size(), std::size(kEffectCases));
    EXPECT_TRUE(world.assets().missing().empty());
}

TEST_F(SoundsWorld, EachEffectPlaysOnlyItsSourceFromTheStart) {
    Sounds& s = controller();
    for (const EffectCase& c : kEffectCases) {
        SCOPED_TRACE(c.op);
        // Sources started by earlier rows may still be sounding and would fail the check that only
        // this row's source plays.
        stop_all_effects(s);
        c.play();
        for (const Sounds::Effect& e : Sounds::Effects()) {
            // Compares pointers to members, so playing is expected for the row's own source and
            // for no other.
            EXPECT_EQ((s.*e.source)->is_playing(), e.source == c.source) << e.name;
        }
        engine::AudioSource& source = *(s.*c.source);
        EXPECT_EQ(source.time(), 0.0f);
        // Moves playback on, so that a restart shows as a time back at 0. The assertion below
        // makes sure it did move; otherwise the restart checks could not tell the two cases apart.
        frames(6);
        const float before = source.time();
        ASSERT_GT(before, 0.0f);
        // The serial goes up by one with each start, which tells a restart from a sound that
        // simply went on.
        const uint64_t starts = source.play_serial();
        c.play();
        EXPECT_TRUE(source.is_playing());
        if (c.restartsWhilePlaying) {
            EXPECT_EQ(source.time(), 0.0f);
            EXPECT_EQ(source.play_serial(), starts + 1);
        } else {
            EXPECT_EQ(source.time(), before) << "started again while still playing";
            EXPECT_EQ(source.play_serial(), starts);
        }
    }
}

TEST_F(SoundsWorld, SpikesStartAgainOnceTheyHaveEnded) {
    Sounds& s = controller();
    Sounds::PlaySpikes();
    // The source must have ended by itself, since during playback the call does nothing.
    ASSERT_TRUE(frames_until([&] { return !s.spikes->is_playing(); }, 60));
    Sounds::PlaySpikes();
    EXPECT_TRUE(s.spikes->is_playing());
    // Two starts in all, counted from the fixture's fresh world.
    EXPECT_EQ(s.spikes->play_serial(), 2u);
}

// Switching off must mute and not stop: effects called while off still run, and become audible in
// mid-play when the switch goes back on.
TEST_F(SoundsWorld, WithSoundOffEveryEffectStillStartsButSilently) {
    Sounds& s = controller();
    s.ToggleSound(false);
    for (const EffectCase& c : kEffectCases) {
        c.play();
        EXPECT_TRUE((s.*c.source)->is_playing()) << c.op;
        EXPECT_TRUE((s.*c.source)->mute) << c.op;
    }
    EXPECT_FALSE(s.music->mute) << "the music has its own switch";
    // The clips must outlast these frames, because each source is expected to be playing still
    // afterwards.
    frames(3);
    s.ToggleSound(true);
    for (const EffectCase& c : kEffectCases) {
        EXPECT_TRUE((s.*c.source)->is_playing()) << c.op << " was stopped by the switch";
        EXPECT_FALSE((s.*c.source)->mute) << c.op;
    }
}

// The limit itself is silent: 0.5 s does not click, 0.51 s does.
TEST_F(SoundsWorld, ButtonClicksStaySilentForHalfASecondOfALevel) {
    Sounds& s = controller();
    GameManager& gm = world.create_object("GameManager").add_component<GameManager>();
    // The cases set the time on `gm`, so it first has to be the instance in use.
    ASSERT_EQ(GameManager::instance, &gm);
    struct Case {
        float timeOnLevel;
        bool plays;
    };
    for (const Case c : {Case{0, false}, Case{0.3f, false}, Case{0.5f, false}, Case{0.51f, true}, Case{4, true}}) {
        // A click left over from the case before would look like one started by this case.
        s.btnClick->stop();
        gm.timeOnLevel = c.timeOnLevel;
        Sounds::PlayButtonClick();
        EXPECT_EQ(s.btnClick->is_playing(), c.plays) << c.timeOnLevel;
    }
}

// The pitches are 1 + 0.3 * k with k running 0, 1, 2, 3 and back to 0. Six calls cover the wrap at
// the fifth and the first step after it.
TEST_F(SoundsWorld, WormPitchClimbsByThreeTenthsAndWrapsAfterFourSounds) {
    Sounds& s = controller();
    for (const float expected : {1.0f, 1.3f, 1.6f, 1.9f, 1.0f, 1.3f}) {
        Sounds::PlayWorm();
        EXPECT_NEAR(s.wormmove->pitch, expected, 1e-5f);
        EXPECT_TRUE(s.wormmove->is_playing());
    }
}

TEST_F(SoundsWorld, DestroyPlaysAtARandomPitchAroundOne) {
    Sounds& s = controller();
    std::set<float> pitches;
    for (int i = 0; i < 200; ++i) {
        Sounds::PlayDestroy();
        EXPECT_GE(s.destroy->pitch, 0.9f);
        // The small margin allows for float rounding at the upper end, where 0.9f and 0.2f are
        // added.
        EXPECT_LE(s.destroy->pitch, 1.1f + 1e-6f);
        pitches.insert(s.destroy->pitch);
    }
    // More than 100 different values in 200 calls show that the pitch is drawn anew for each
    // sound, not picked from a short list.
    EXPECT_GT(pitches.size(), 100u);
    // Drawn from the world's random source, so a run with the same seed sounds the same.
    world.random().set_seed(1);
    Sounds::PlayDestroy();
    // A second generator with the same seed repeats the draw. This holds only while the pitch is
    // the first number PlayDestroy takes from the world's random source, drawn as 0.9 plus a range
    // of 0 to 0.2.
    engine::Random same(1);
    EXPECT_FLOAT_EQ(s.destroy->pitch, 0.9f + same.range(0.0f, 0.2f));
}

// The second call must leave both the position and the start count alone; only after the piece has
// ended does a call start it from 0 again.
TEST_F(SoundsWorld, EndingMusicIsNotStartedAgainWhilePlaying) {
    Sounds& s = controller();
    Sounds::PlayEndingBaby();
    engine::AudioSource& ending = *s.endingbaby;
    ASSERT_TRUE(ending.is_playing());
    EXPECT_EQ(ending.clip()->name, "music/ending");
    frames(10);
    const float at = ending.time();
    Sounds::PlayEndingBaby();
    // No frame runs between the two readings, so the times must be exactly equal.
    EXPECT_EQ(ending.time(), at);
    EXPECT_EQ(ending.play_serial(), 1u);
    ASSERT_TRUE(frames_until([&] { return !ending.is_playing(); }, 120));
    Sounds::PlayEndingBaby();
    EXPECT_TRUE(ending.is_playing());
    EXPECT_EQ(ending.time(), 0.0f);
}
