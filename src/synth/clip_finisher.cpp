#include "synth/clip_finisher.hpp"

#include <algorithm>
#include <cmath>

namespace synth {

namespace {

// A one-pole high-pass at about 10 Hz: pulse waves with an uneven duty cycle and filtered
// noise leave an offset that would click where the sound starts and stops.
// Returns the peak of the result.
float remove_offset(std::vector<float>& s, int sample_rate) {
    const float r = float(1.0 - 2.0 * 3.14159265358979 * 10.0 / sample_rate);
    float prev_in = 0, prev_out = 0, peak = 0;
    for (float& x : s) {
        const float y = x - prev_in + r * prev_out;
        prev_in = x;
        prev_out = y;
        x = y;
        peak = std::max(peak, std::fabs(y));
    }
    return peak;
}

}  // namespace

float peak_level(const std::vector<float>& samples) {
    float peak = 0;
    for (float x : samples) peak = std::max(peak, std::fabs(x));
    return peak;
}

void fold_loop(std::vector<float>& samples, size_t length) {
    if (length == 0 || samples.size() <= length) {
        samples.resize(length, 0.0f);
        return;
    }
    for (size_t i = length; i < samples.size(); ++i) samples[i % length] += samples[i];
    samples.resize(length);
}

void finish_clip(std::vector<float>& samples, const ClipFinish& finish, int sample_rate) {
    if (!finish.loop) {
        // Trailing samples 70 dB below the peak are silence.
        const float floor = remove_offset(samples, sample_rate) * 3e-4f;
        size_t end = samples.size();
        while (end > 0 && std::fabs(samples[end - 1]) <= floor) --end;
        samples.resize(end);
        const size_t fade = std::min(samples.size(), size_t(sample_rate * 0.004));
        for (size_t i = 0; i < fade; ++i) samples[samples.size() - 1 - i] *= float(i) / float(fade);
    }
    const float peak = peak_level(samples);
    if (peak <= 0) return;
    const float target = std::pow(10.0f, std::min(finish.peak_db, -0.1f) / 20.0f);
    const float gain = target / peak;
    for (float& x : samples) x *= gain;
}

}  // namespace synth
