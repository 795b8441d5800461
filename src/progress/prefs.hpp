// The two audio switches, kept in the engine's stored settings so that sound effects and
// music come back on or off as the player left them.
//
// The operations are class-wide but the settings belong to a World, so each operation
// takes the settings it works on (callers pass `world().settings()`). Reaching them
// through some live component instead would tie the switches to whichever component
// happens to exist first; the audio controller reads them while it is being created,
// before other single instances may exist.
#pragma once

#include "engine/stored_settings.hpp"

namespace qx {

class Prefs {
public:
    static constexpr const char* MASTER_VOLUME_KEY = "master-volume";
    static constexpr const char* MASTER_VOLUMEMUSIC_KEY = "master-volume-music";

    // Volumes from 0 to 1 (both included) are stored; others are refused and logged.
    static void SetMasterVolume(engine::StoredSettings& settings, float volume);
    // Writes the settings to disk first; 1 when nothing is stored.
    static float GetMasterVolume(engine::StoredSettings& settings);
    static void SetMasterVolumeMusic(engine::StoredSettings& settings, float volume);
    static float GetMasterVolumeMusic(engine::StoredSettings& settings);

    static void Save(engine::StoredSettings& settings);
    static void Clear(engine::StoredSettings& settings);
    static void SetDefaults(engine::StoredSettings& settings);
};

}  // namespace qx
