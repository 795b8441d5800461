// The controller's creation, its two stored switches, its single instance and a world
// without a controller.
#include "content/game_setup.hpp"
#include "progress/prefs.hpp"
#include "sounds_fixture.hpp"

using namespace qx;
using qx::testing::SoundsWorld;

// Older settings may hold any volume, but the controller keeps only on or off. A value above zero
// or a missing one counts as on and is written back as 1, so 0.25 becomes 1; zero stays 0.
TEST_F(SoundsWorld, CreationRewritesTheStoredSwitchesAsZeroOrOne) {
    struct Case {
        const char* what;
        float sfx, music;  // below 0: nothing stored
        bool soundOn, musicOn;
    };
    const Case cases[] = {
        {"a fresh install", -1, -1, true, true},
        {"half volumes", 0.5f, 0.25f, true, true},
        {"both off", 0, 0, false, false},
        {"effects off", 0, 1, false, true},
        {"music off", 0.75f, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case gives empty settings and, once the previous one is gone, lets
        // this case's controller become the instance that IsSoundOn and IsMusicOn read.
        engine::World w;
        // The settings must be filled before the controller is added, since it reads them on
        // creation. A negative value skips the write, so the key is really absent.
        if (c.sfx >= 0) w.settings().set_float(Prefs::MASTER_VOLUME_KEY, c.sfx);
        if (c.music >= 0) w.settings().set_float(Prefs::MASTER_VOLUMEMUSIC_KEY, c.music);
        Sounds& s = add_sound_controller(w);
        EXPECT_EQ(s.soundOn, c.soundOn);
        EXPECT_EQ(s.musicOn, c.musicOn);
        // The default of -1 tells a missing key from a stored 0, so this also proves that a fresh
        // install gets its switches written.
        EXPECT_EQ(w.settings().get_float(Prefs::MASTER_VOLUME_KEY, -1), c.soundOn ? 1.0f : 0.0f);
        EXPECT_EQ(w.settings().get_float(Prefs::MASTER_VOLUMEMUSIC_KEY, -1), c.musicOn ? 1.0f : 0.0f);
        EXPECT_EQ(s.bubble->mute, !c.soundOn);
        EXPECT_EQ(s.music->mute, !c.musicOn);
        EXPECT_EQ(Sounds::IsSoundOn(), c.soundOn);
        EXPECT_EQ(Sounds::IsMusicOn(), c.musicOn);
    }
}

TEST_F(SoundsWorld, EachSwitchMutesItsOwnSourcesAndIsStoredAtOnce) {
    Sounds& s = controller();
    // Without an argument the call flips the switch; with one, as in ToggleMusic(false), it sets
    // it. The music switch covers three sources: music, warp and ending. The wind belongs to the
    // effects.
    s.ToggleMusic();
    EXPECT_FALSE(s.musicOn);
    EXPECT_TRUE(s.music->mute);
    EXPECT_TRUE(s.musicWarp->mute);
    EXPECT_TRUE(s.endingbaby->mute);
    EXPECT_FALSE(s.wind->mute);
    EXPECT_EQ(world.settings().get_float(Prefs::MASTER_VOLUMEMUSIC_KEY, -1), 0.0f);
    // The effects value was written as 1 on creation and must not change when the music switch
    // does.
    EXPECT_EQ(world.settings().get_float(Prefs::MASTER_VOLUME_KEY, -1), 1.0f);

    s.ToggleSound();
    EXPECT_FALSE(Sounds::IsSoundOn());
    // Each effect holds a pointer to a member of Sounds, so the loop reaches the source of each
    // listed effect and a newly listed one is covered without a change here.
    for (const Sounds::Effect& e : Sounds::Effects()) EXPECT_TRUE((s.*e.source)->mute) << e.name;
    EXPECT_EQ(world.settings().get_float(Prefs::MASTER_VOLUME_KEY, -1), 0.0f);

    s.ToggleMusic();
    s.ToggleSound();
    EXPECT_TRUE(Sounds::IsSoundOn() && Sounds::IsMusicOn());
    EXPECT_FALSE(s.music->mute || s.endingbaby->mute || s.wind->mute);
    EXPECT_EQ(world.settings().get_float(Prefs::MASTER_VOLUME_KEY, -1), 1.0f);
    EXPECT_EQ(world.settings().get_float(Prefs::MASTER_VOLUMEMUSIC_KEY, -1), 1.0f);
}

// Muting sets a flag on the source and does not stop it, so the track keeps its place. Eight
// frames stay well within the 0.5 s of track0.
TEST_F(SoundsWorld, MutedMusicKeepsPlaying) {
    Sounds& s = controller();
    Sounds::PlayMusic();
    frames(2);
    s.ToggleMusic(false);
    frames(6);
    EXPECT_EQ(playing(s), "music/track0");
    EXPECT_TRUE(s.music->mute);
}

TEST_F(SoundsWorld, ASecondControllerNeverBecomesTheInstance) {
    Sounds& first = controller();
    // The stored value changes between the two creations, so the controllers end up with different
    // switches. The first one does not read it again.
    world.settings().set_float(Prefs::MASTER_VOLUME_KEY, 0);
    Sounds& second = controller();
    EXPECT_EQ(Sounds::instance, &first);
    EXPECT_TRUE(second.game_object().state() == engine::GameObject::State::live) << "the copy stays";
    EXPECT_FALSE(second.soundOn) << "the copy read the switches too";
    EXPECT_TRUE(first.soundOn);

    // The static calls go through the instance, so only the first controller's source may sound.
    Sounds::PlayBubble();
    EXPECT_TRUE(first.bubble->is_playing());
    EXPECT_FALSE(second.bubble->is_playing());

    // Destroying the instance clears the static pointer but promotes no other controller. From
    // then on static calls do nothing, even though the second controller is still there.
    world.destroy_immediate(first.game_object());
    EXPECT_EQ(Sounds::instance, nullptr);
    Sounds::PlayBubble();
    EXPECT_FALSE(second.bubble->is_playing()) << "the copy never takes over";
}

TEST_F(SoundsWorld, WithoutAControllerEveryOperationDoesNothing) {
    ASSERT_EQ(Sounds::instance, nullptr);
    // The list holds the static calls that take no arguments, so that one pointer type fits them
    // all. VolumeMusic takes a value and is called by itself below.
    for (auto op : {&Sounds::PlayStartLevel, &Sounds::PlayWinLevel, &Sounds::PlayButtonClick, &Sounds::PlayTowerTake,
                    &Sounds::PlayTowerBuild, &Sounds::PlayShift, &Sounds::PlayBomb, &Sounds::PlayDeny,
                    &Sounds::PlayDestroy, &Sounds::PlayPowerUp, &Sounds::PlayWaterUp, &Sounds::PlayBubble,
                    &Sounds::PlayRocket, &Sounds::PlaySpikes, &Sounds::PlayWind, &Sounds::PlayWorm,
                    &Sounds::PlayStrawberry, &Sounds::PlayCover, &Sounds::PlayFinal, &Sounds::PlayWarpOpen,
                    &Sounds::PlayWarpEnter, &Sounds::PlayWarpHit, &Sounds::PlayKropka, &Sounds::PlayPyramidMove,
                    &Sounds::PlayPyramidDone, &Sounds::PlayEndingBaby, &Sounds::PlayMusic, &Sounds::RestartMusic,
                    &Sounds::RestoreMusic, &Sounds::PlayMusicWarp, &Sounds::StopMusicWarp}) {
        op();
    }
    Sounds::VolumeMusic(0);
    // With no controller to ask, both switches read as on.
    EXPECT_TRUE(Sounds::IsSoundOn());
    EXPECT_TRUE(Sounds::IsMusicOn());
    // PlayMusic must leave the flag unset when there is no controller. Otherwise the later call,
    // once a controller exists, would count as a repeat and no music would start.
    EXPECT_FALSE(Sounds::musicCycleStarted);
    EXPECT_EQ(world.routines().running_count(), 0u);
    EXPECT_TRUE(requests.empty()) << "no clip was asked for";

    // The music asked for before the controller came is not counted as started.
    Sounds& s = controller();
    Sounds::PlayMusic();
    frames(1);
    EXPECT_EQ(playing(s), "music/track0");
}

TEST_F(SoundsWorld, TheControllerSurvivesSceneLoadsAndGoesWithItsWorld) {
    {
        engine::World w;
        // The scene creates one named object, so finding it later proves that the load took place.
        w.scenes().register_scene("Other", [](engine::World& sw) { sw.create_object("Thing"); });
        Sounds& s = add_sound_controller(w);
        Sounds::PlayMusic();
        w.step(engine::World::kHeadlessFrame);
        ASSERT_TRUE(s.music->is_playing());
        ASSERT_TRUE(w.scenes().load_now(w, "Other")) << w.scenes().last_error();
        w.step(engine::World::kHeadlessFrame);
        EXPECT_EQ(Sounds::instance, &s);
        EXPECT_TRUE(s.music->is_playing()) << "the music runs on across the load";
        EXPECT_NE(w.find("Thing"), nullptr);
    }
    // The inner block has destroyed the world by now. The instance and the started flag are static
    // and outlive it, so they must be reset, or the next world's music would never start.
    EXPECT_EQ(Sounds::instance, nullptr);
    EXPECT_FALSE(Sounds::musicCycleStarted);
}

TEST(GameSounds, TheGameSetsUpOneControllerWithItsOwnClips) {
    engine::World world;
    GameSetup setup;
    // The game's own registration creates the controller here, with its real clips in place of the
    // fixture's silent ones.
    register_game(world, setup);
    Sounds* s = Sounds::instance;
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(world.find_objects_of_type<Sounds>(true).size(), 1u);
    for (const Sounds::Effect& e : Sounds::Effects()) {
        const engine::AudioSource* source = (s->*e.source).get();
        ASSERT_NE(source, nullptr) << e.name;
        EXPECT_GT(source->clip()->length(), 0.04f) << e.name;
    }
    // The cycle repeats only with four tracks; with fewer it would play each once and stop.
    ASSERT_EQ(s->musics.size(), 4u);
    for (MusicClip& track : s->musics) EXPECT_TRUE(world.assets().has_clip(track.name())) << track.name();
    EXPECT_TRUE(world.assets().has_clip(s->musicWarpTrack.name()));
    EXPECT_TRUE(world.assets().has_clip(s->endingbabyTrack.name()));
    // The message after << is evaluated only when the check fails, and then the set has a first
    // element to read.
    EXPECT_TRUE(world.assets().missing().empty()) << *world.assets().missing().begin();
}
