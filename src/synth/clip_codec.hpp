// A lossless packing of 16-bit mono samples for the clip cache, a third or so of their
// size for the game's music: each block of samples is predicted from the ones before it
// (the best of four fixed polynomial predictors), and what the prediction misses is
// written in Rice codes with the best parameter for the block.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace synth {

std::vector<uint8_t> pack_samples(const std::vector<int16_t>& samples);

// `count` samples from `bytes`, or none when the bytes are not exactly a packing of so many.
std::optional<std::vector<int16_t>> unpack_samples(const std::vector<uint8_t>& bytes, size_t count);

}  // namespace synth
