#include "synth/echo.hpp"

#include <algorithm>
#include <cmath>

namespace synth {

void Echo::add_to(std::vector<float>& out, const std::vector<float>& send, int sample_rate) const {
    if (!active() || send.empty()) return;
    const size_t d = std::max<size_t>(1, size_t(std::lround(delay * sample_rate)));
    const float fb = std::clamp(feedback, 0.0f, 0.9f);
    // Repeats until the level falls below 1/1000 of the first repeat.
    const size_t repeats = fb > 0 ? size_t(std::ceil(std::log(1e-3) / std::log(double(fb)))) + 1 : 1;
    const size_t length = send.size() + d * repeats;
    if (out.size() < length) out.resize(length, 0.0f);
    // wet[n] = send[n - d] + fb * wet[n - d], keeping only the last d values of wet.
    std::vector<float> ring(d, 0.0f);
    size_t slot = 0;
    for (size_t n = d; n < length; ++n) {
        const float in = n - d < send.size() ? send[n - d] : 0.0f;
        const float wet = in + fb * ring[slot];
        ring[slot] = wet;
        if (++slot == d) slot = 0;
        out[n] += mix * wet;
    }
}

}  // namespace synth
