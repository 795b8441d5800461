// A feedback echo: each repeat comes `delay` later and `feedback` times as loud as the one
// before.
#pragma once

#include <cstddef>
#include <vector>

namespace synth {

struct Echo {
    double delay = 0;     // seconds between repeats; 0: no echo
    float feedback = 0;   // level of each repeat relative to the one before, 0..0.9
    float mix = 0;        // level of the first repeat relative to the sound sent in

    bool active() const { return delay > 0 && mix > 0; }
    // Adds the repeats of `send` to `out`, growing `out` to hold the tail until the
    // repeats have fallen below -60 dB of the first one.
    void add_to(std::vector<float>& out, const std::vector<float>& send, int sample_rate) const;
};

}  // namespace synth
