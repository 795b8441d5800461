// The last steps every rendered sound and piece goes through, so that they all play
// clean: no offset from silence, no click at the end, a set peak level.
#pragma once

#include <cstddef>
#include <vector>

namespace synth {

struct ClipFinish {
    float peak_db = -6;  // the peak after finishing, dB below full scale
    // A looping clip keeps its length (its tail was already folded into its start); any
    // other clip loses its trailing silence and fades out over its last few milliseconds.
    bool loop = false;
};

void finish_clip(std::vector<float>& samples, const ClipFinish& finish, int sample_rate);

// The largest absolute sample, 0 for none.
float peak_level(const std::vector<float>& samples);

// Folds everything past `length` samples back onto the start, as a looping clip plays it.
void fold_loop(std::vector<float>& samples, size_t length);

}  // namespace synth
