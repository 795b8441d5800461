/*
 * Produces a repeatable stream of numbers: the seed is stretched into two state words, and every
 * draw advances them through `next_u32`, so the order of draws matters.
 */
#include "engine/random.hpp"

namespace engine {

namespace {
uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
}  // namespace

void Random::set_seed(uint64_t seed) {
    // Each call advances `seed`, so the words differ and are never both zero, a state the
    // generator could not leave.
    state_[0] = splitmix(seed);
    state_[1] = splitmix(seed);
}

// xoroshiro128+
uint32_t Random::next_u32() {
    const uint64_t s0 = state_[0];
    uint64_t s1 = state_[1];
    const uint64_t result = s0 + s1;
    s1 ^= s0;
    state_[0] = ((s0 << 24) | (s0 >> 40)) ^ s1 ^ (s1 << 16);
    state_[1] = (s1 << 37) | (s1 >> 27);
    return static_cast<uint32_t>(result >> 32);
}

float Random::value() {
    // 24 random bits mapped onto [0, 1] inclusive.
    return static_cast<float>(next_u32() >> 8) / static_cast<float>((1u << 24) - 1);
}

float Random::range(float min, float max) { return min + (max - min) * value(); }

int Random::range(int min, int max) {
    // An empty range returns without drawing, leaving the stream where it was.
    if (max <= min) return min;
    const uint32_t span = static_cast<uint32_t>(max - min);
    return min + static_cast<int>(next_u32() % span);
}

}  // namespace engine
