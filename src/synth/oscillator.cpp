#include "synth/oscillator.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

namespace {

// Band-limits a step in a wave at phase t (0..1) advancing dt per sample (polyBLEP), so
// square and saw waves stay clean at high pitches instead of folding back as hiss.
double blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

// Phase steps are at most one cycle, so one subtraction keeps the phase in 0..1.
double wrap_once(double t) { return t >= 1 ? t - 1 : t; }

// One sine cycle, read with linear interpolation: far cheaper than std::sin per sample,
// and its error (below -120 dB) is inaudible.
class SineTable {
public:
    static constexpr int kSize = 4096;
    SineTable() {
        for (int i = 0; i <= kSize; ++i) table_[i] = float(std::sin(2 * std::numbers::pi * i / kSize));
    }
    float at(double phase) const {
        const double x = phase * kSize;
        const int i = int(x);
        const float f = float(x - i);
        return table_[i] + f * (table_[i + 1] - table_[i]);
    }

private:
    float table_[kSize + 1];
};

const SineTable& sine_table() {
    static const SineTable table;  // immutable once built
    return table;
}

}  // namespace

std::optional<Waveform> waveform_from_name(std::string_view name) {
    if (name == "sine") return Waveform::sine;
    if (name == "square") return Waveform::square;
    if (name == "triangle") return Waveform::triangle;
    if (name == "saw") return Waveform::saw;
    if (name == "noise") return Waveform::noise;
    return std::nullopt;
}

Oscillator::Oscillator(Waveform wave, double sample_rate, float duty, uint32_t seed)
    : wave_(wave), rate_(sample_rate), duty_(std::clamp(duty, 0.01f, 0.99f)), noise_(seed) {
    if (wave_ == Waveform::noise) held_noise_ = noise_.next();
}

float Oscillator::next(double frequency) {
    float v = 0;
    fill(&v, 1, frequency);
    return v;
}

void Oscillator::fill(float* out, size_t n, double frequency) {
    const double dt = std::clamp(frequency / rate_, 0.0, 1.0);
    double t = phase_;
    // One loop per waveform, so that the choice is made once per block.
    switch (wave_) {
    case Waveform::sine: {
        const SineTable& table = sine_table();
        for (size_t i = 0; i < n; ++i, t = wrap_once(t + dt)) out[i] = table.at(t);
        break;
    }
    case Waveform::triangle:
        for (size_t i = 0; i < n; ++i, t = wrap_once(t + dt)) {
            out[i] = float(t < 0.25 ? 4 * t : t < 0.75 ? 2 - 4 * t : 4 * t - 4);
        }
        break;
    case Waveform::saw:
        for (size_t i = 0; i < n; ++i, t = wrap_once(t + dt)) {
            const double s = wrap_once(t + 0.5);  // the drop sits mid-cycle, so the wave starts at 0
            out[i] = float(2 * s - 1 - blep(s, dt));
        }
        break;
    case Waveform::square:
        for (size_t i = 0; i < n; ++i, t = wrap_once(t + dt)) {
            out[i] = float((t < duty_ ? 1.0 : -1.0) + blep(t, dt) - blep(wrap_once(t + 1 - duty_), dt));
        }
        break;
    case Waveform::noise:
        for (size_t i = 0; i < n; ++i) {
            out[i] = held_noise_;
            t += dt;
            if (t >= 1) {
                t -= 1;
                held_noise_ = noise_.next();
            }
        }
        break;
    }
    phase_ = t;
}

}  // namespace synth
