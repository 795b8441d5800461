// Renders single notes of a voice.
#pragma once

#include <vector>

#include "synth/voice_preset.hpp"

namespace synth {

// The pitch in Hz of a note of `base` Hz held `gate` seconds, `t` seconds in, from the
// slide, vibrato and arpeggio of the voice.
double voice_frequency(const VoicePreset& voice, double base, double t, double gate);

// One note: `base` Hz, held `gate` seconds, then released; `velocity` scales the level.
// The samples run until the release has ended.
std::vector<float> render_voice(const VoicePreset& voice, double base, double gate, float velocity,
                                int sample_rate);

}  // namespace synth
