// Renders sound-effect presets.
#pragma once

#include <vector>

#include "synth/sound_preset.hpp"

namespace synth {

// The finished samples of a sound effect, mono, at `sample_rate`.
std::vector<float> render_sound(const SoundPreset& preset, int sample_rate);

}  // namespace synth
