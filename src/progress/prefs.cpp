/*
 * Keeps two volumes in the settings passed in, holding no state of its own. Setters check the
 * range and change the settings, getters save before they read, and a volume that was never stored
 * reads as 1.
 */
#include "progress/prefs.hpp"

#include <string>

#include "engine/debug.hpp"
#include "engine/text_format.hpp"

namespace qx {

namespace {

// NaN fails both comparisons, so it is refused along with values outside the range.
bool in_unit_range(float v) { return v >= 0.0f && v <= 1.0f; }

}  // namespace

void Prefs::SetMasterVolume(engine::StoredSettings& settings, float volume) {
    if (!in_unit_range(volume)) {
        engine::Debug::LogError("Master volume out of range [0,1], was " + engine::to_text(volume));
        return;
    }
    settings.set_float(MASTER_VOLUME_KEY, volume);
}

float Prefs::GetMasterVolume(engine::StoredSettings& settings) {
    settings.save();
    return settings.get_float(MASTER_VOLUME_KEY, 1.0f);
}

void Prefs::SetMasterVolumeMusic(engine::StoredSettings& settings, float volume) {
    if (!in_unit_range(volume)) {
        engine::Debug::LogError("Master volume music out of range [0,1], was " + engine::to_text(volume));
        return;
    }
    settings.set_float(MASTER_VOLUMEMUSIC_KEY, volume);
}

float Prefs::GetMasterVolumeMusic(engine::StoredSettings& settings) {
    settings.save();
    return settings.get_float(MASTER_VOLUMEMUSIC_KEY, 1.0f);
}

void Prefs::Save(engine::StoredSettings& settings) { settings.save(); }

// Empties the whole store, not just the two volumes: the rateShown entry that SaveControl writes
// goes too.
void Prefs::Clear(engine::StoredSettings& settings) { settings.delete_all(); }

void Prefs::SetDefaults(engine::StoredSettings& settings) { SetMasterVolume(settings, 1.0f); }

}  // namespace qx
