// The synthesiser's tone sources. An oscillator keeps its phase from sample to sample, so
// its frequency may change every sample (slides, vibrato, arpeggios) without clicks.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "synth/noise_generator.hpp"

namespace synth {

enum class Waveform { sine, square, triangle, saw, noise };

std::optional<Waveform> waveform_from_name(std::string_view name);

class Oscillator {
public:
    // `duty` is the high part of a square wave's cycle (0.5: a plain square); `seed` feeds
    // the noise.
    Oscillator(Waveform wave, double sample_rate, float duty = 0.5f, uint32_t seed = 1);

    // The next sample, -1..1, at `frequency` Hz. Sine, triangle and saw start at 0.
    // Noise draws a new value `frequency` times a second (white at the sample rate or above).
    float next(double frequency);
    // `n` samples at one frequency, as next() would give them.
    void fill(float* out, size_t n, double frequency);

private:
    Waveform wave_;
    double rate_;
    float duty_;
    double phase_ = 0;  // 0..1
    NoiseGenerator noise_;
    float held_noise_ = 0;
};

}  // namespace synth
