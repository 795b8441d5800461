// The audio switches in the stored settings.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/debug.hpp"
#include "engine/stored_settings.hpp"
#include "progress/prefs.hpp"

using qx::Prefs;

// With nothing stored, both getters fall back to full volume, not to zero.
TEST(Prefs, AFreshInstallHasSoundAndMusicOn) {
    engine::StoredSettings settings;
    EXPECT_EQ(Prefs::GetMasterVolume(settings), 1.0f);
    EXPECT_EQ(Prefs::GetMasterVolumeMusic(settings), 1.0f);
}

TEST(Prefs, VolumesInsideTheRangeAreStoredAndOthersRefused) {
    struct Case {
        float volume;
        bool stored;
    };
    // Both ends of the range are valid. NAN needs its own case: it is neither below 0 nor above 1,
    // so a check for just those two would let it through.
    for (const Case c : {Case{0, true}, Case{1, true}, Case{0.25f, true}, Case{1.5f, false}, Case{-0.1f, false},
                         Case{NAN, false}}) {
        engine::StoredSettings settings;
        // Starts from 0.5, a value no case uses, so a kept volume cannot be mistaken for a stored
        // one.
        settings.set_float(Prefs::MASTER_VOLUME_KEY, 0.5f);
        settings.set_float(Prefs::MASTER_VOLUMEMUSIC_KEY, 0.5f);
        engine::LogCapture log;
        Prefs::SetMasterVolume(settings, c.volume);
        Prefs::SetMasterVolumeMusic(settings, c.volume);
        const float expected = c.stored ? c.volume : 0.5f;
        // Spelled out instead of using the key constants, so that renaming a key, which would lose
        // players' stored volumes, fails here.
        EXPECT_EQ(settings.get_float("master-volume"), expected) << c.volume;
        EXPECT_EQ(settings.get_float("master-volume-music"), expected) << c.volume;
        EXPECT_EQ(log.lines().size(), c.stored ? 0u : 2u) << c.volume;
    }
}

TEST(Prefs, OutOfRangeErrorsNameTheValue) {
    engine::StoredSettings settings;
    engine::LogCapture log;
    Prefs::SetMasterVolume(settings, 1.5f);
    Prefs::SetMasterVolumeMusic(settings, 2.0f);
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::error);
    EXPECT_EQ(log.lines()[0].message, "Master volume out of range [0,1], was 1.5");
    EXPECT_EQ(log.lines()[1].message, "Master volume music out of range [0,1], was 2");
    // A refused value is not clamped to 1 either: no key is written.
    EXPECT_FALSE(settings.has_key("master-volume"));
}

TEST(Prefs, ReadingWritesTheSettingsToDiskFirst) {
    engine::StoredSettings settings;
    Prefs::GetMasterVolume(settings);
    Prefs::GetMasterVolumeMusic(settings);
    Prefs::Save(settings);
    // One save for each of the two reads and one for the explicit call.
    EXPECT_EQ(settings.save_count(), 3);
}

TEST(Prefs, ClearForgetsEverythingAndDefaultsTurnSoundOn) {
    engine::StoredSettings settings;
    Prefs::SetMasterVolume(settings, 0);
    settings.set_int("rateShown", 1);
    Prefs::Clear(settings);
    EXPECT_FALSE(settings.has_key("rateShown"));
    EXPECT_FALSE(settings.has_key("master-volume"));
    // Clear has removed the key, so silence is stored again to show that SetDefaults replaces an
    // existing 0.
    Prefs::SetMasterVolume(settings, 0);
    Prefs::SetDefaults(settings);
    EXPECT_EQ(settings.get_float("master-volume"), 1.0f);
}
