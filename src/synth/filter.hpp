// A resonant state-variable filter (trapezoidal integration), stable while its cutoff
// moves every few samples, which the synthesiser's filter sweeps rely on.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace synth {

enum class FilterMode { none, lowpass, highpass, bandpass };

std::optional<FilterMode> filter_mode_from_name(std::string_view name);

class Filter {
public:
    Filter(FilterMode mode, double sample_rate);

    // `cutoff` in Hz (kept below the Nyquist limit), `resonance` 0 (none) .. 0.95 (ringing).
    void set(double cutoff, float resonance);
    float process(float x);
    void process(float* data, size_t n);

private:
    FilterMode mode_;
    double rate_;
    float k_ = 2, a1_ = 0, a2_ = 0, a3_ = 0;
    float ic1_ = 0, ic2_ = 0;
};

}  // namespace synth
