// A sound effect: voices started at set times, an optional echo, and the level the
// finished sound peaks at.
#pragma once

#include <string>
#include <vector>

#include "synth/echo.hpp"
#include "synth/voice_preset.hpp"

namespace synth {

struct SoundLayer {
    VoicePreset voice;
    double frequency = 440;  // Hz
    double start = 0;        // seconds after the sound starts
    double hold = 0;         // seconds held at the sustain level before the release
    // The layer is held through its attack, its decay and `hold`.
    double gate() const { return voice.envelope.attack + voice.envelope.decay + hold; }
};

struct SoundPreset {
    std::string name;
    std::vector<SoundLayer> layers;
    Echo echo;
    float peak_db = -6;  // the finished sound's peak, dB below full scale
};

}  // namespace synth
