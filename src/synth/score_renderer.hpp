// Renders pieces of music.
#pragma once

#include <vector>

#include "synth/score.hpp"

namespace synth {

// The finished samples of a piece, mono, at `sample_rate`. A looping piece is exactly as
// long as its sections; any other ends when its last note and echo have died away.
std::vector<float> render_score(const Score& score, int sample_rate);

}  // namespace synth
