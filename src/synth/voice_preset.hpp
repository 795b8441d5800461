// How one synthesiser voice sounds: a layer of a sound effect or an instrument of a piece
// of music. Every field has a quiet, plain default; presets in content/ set the rest.
#pragma once

#include <cstdint>
#include <vector>

#include "synth/envelope.hpp"
#include "synth/filter.hpp"
#include "synth/oscillator.hpp"

namespace synth {

struct VoicePreset {
    Waveform wave = Waveform::sine;
    float duty = 0.5f;          // square waves: the high part of the cycle
    float detune = 0;           // cents between two oscillators sounding together; 0: one
    Envelope envelope;
    float volume = 1;           // level, 0..1

    float slide = 0;            // semitones the pitch travels, linearly in pitch
    double slide_time = 0;      // seconds the slide takes; 0: the whole held part of the note
    float vibrato_depth = 0;    // semitones either way
    float vibrato_rate = 5;     // cycles per second
    double vibrato_delay = 0;   // seconds before the vibrato sets in
    std::vector<float> arpeggio;  // semitone steps cycled through, e.g. {0, 4, 7}
    double arpeggio_step = 0.05;  // seconds per arpeggio step

    FilterMode filter = FilterMode::none;
    float cutoff = 20000;       // Hz at the start of the note
    float cutoff_end = 0;       // Hz at the end of the note, swept exponentially; 0: no sweep
    float resonance = 0;        // 0..0.95

    uint32_t seed = 1;          // noise
};

}  // namespace synth
