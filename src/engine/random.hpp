// The seedable random source. The game draws every random value from here.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 1) { set_seed(seed); }
    void set_seed(uint64_t seed);

    uint32_t next_u32();
    // Uniform in [0, 1], both ends included.
    float value();
    // Uniform float in [min, max], both ends included.
    float range(float min, float max);
    // Uniform integer in [min, max), the upper bound excluded; min when max <= min.
    int range(int min, int max);
    // true or false with equal odds.
    bool coin() { return (next_u32() >> 31) != 0; }

private:
    uint64_t state_[2];
};

}  // namespace engine
