// The synthesiser's noise: a small seeded generator, so every rendered sound is the same
// on every run and every machine.
#pragma once

#include <cstdint>

namespace synth {

class NoiseGenerator {
public:
    explicit NoiseGenerator(uint32_t seed = 1) { reseed(seed); }

    void reseed(uint32_t seed) {
        // Spread the seed so that neighbouring seeds give unrelated sequences; xorshift
        // must never hold zero.
        uint32_t z = seed + 0x9E3779B9u;
        z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
        z = (z ^ (z >> 13)) * 0xC2B2AE35u;
        z ^= z >> 16;
        state_ = z ? z : 0x6D2B79F5u;
    }

    uint32_t next_u32() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }

    // Uniform in [-1, 1).
    float next() { return float(int32_t(next_u32())) * (1.0f / 2147483648.0f); }

private:
    uint32_t state_ = 1;
};

}  // namespace synth
