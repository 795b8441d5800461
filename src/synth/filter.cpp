#include "synth/filter.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

std::optional<FilterMode> filter_mode_from_name(std::string_view name) {
    if (name == "none") return FilterMode::none;
    if (name == "lowpass") return FilterMode::lowpass;
    if (name == "highpass") return FilterMode::highpass;
    if (name == "bandpass") return FilterMode::bandpass;
    return std::nullopt;
}

Filter::Filter(FilterMode mode, double sample_rate) : mode_(mode), rate_(sample_rate) { set(1000, 0); }

void Filter::set(double cutoff, float resonance) {
    const double fc = std::clamp(cutoff, 10.0, rate_ * 0.45);
    const double g = std::tan(std::numbers::pi * fc / rate_);
    const double k = 2 * (1 - std::clamp(double(resonance), 0.0, 0.95));
    const double a1 = 1 / (1 + g * (g + k));
    k_ = float(k);
    a1_ = float(a1);
    a2_ = float(g * a1);
    a3_ = float(g * g * a1);
}

float Filter::process(float x) {
    process(&x, 1);
    return x;
}

void Filter::process(float* data, size_t n) {
    // The two integrator states, updated as one linear step from the previous states and
    // the input: the same filter as the textbook form, with a shorter chain of operations
    // from one sample to the next (each sample has to wait for the one before).
    const float c11 = 2 * a1_ - 1, c12 = -2 * a2_, b1 = 2 * a2_;
    const float c21 = 2 * a2_, c22 = 1 - 2 * a3_, b2 = 2 * a3_;
    float ic1 = ic1_, ic2 = ic2_;
    const auto run = [&](auto out) {
        for (size_t i = 0; i < n; ++i) {
            const float x = data[i];
            const float v3 = x - ic2;
            const float v1 = a1_ * ic1 + a2_ * v3;
            const float v2 = ic2 + a2_ * ic1 + a3_ * v3;
            const float next1 = c11 * ic1 + (c12 * ic2 + b1 * x);
            const float next2 = c22 * ic2 + (c21 * ic1 + b2 * x);
            ic1 = next1;
            ic2 = next2;
            data[i] = out(x, v1, v2);
        }
    };
    const float k = k_;
    switch (mode_) {
    case FilterMode::none: return;
    case FilterMode::lowpass: run([](float, float, float v2) { return v2; }); break;
    case FilterMode::highpass: run([k](float x, float v1, float v2) { return x - k * v1 - v2; }); break;
    case FilterMode::bandpass: run([k](float, float v1, float) { return k * v1; }); break;  // unity gain at the cutoff
    }
    ic1_ = ic1;
    ic2_ = ic2;
}

}  // namespace synth
