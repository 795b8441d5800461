// The clip cache's packing gives back exactly the samples it was given, for any signal
// and any length, and refuses bytes that are not a whole packing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "synth/clip_codec.hpp"

namespace synth {
namespace {

struct Signal {
    const char* name;
    size_t length;
    std::function<int16_t(size_t)> sample;
};

std::vector<int16_t> make(const Signal& s) {
    std::vector<int16_t> v(s.length);
    for (size_t i = 0; i < v.size(); ++i) v[i] = s.sample(i);
    return v;
}

TEST(ClipCodec, EverySignalComesBackExactly) {
    std::mt19937 random(7);
    std::vector<int16_t> noise(10000);
    for (int16_t& x : noise) x = int16_t(std::uniform_int_distribution<int>(-32768, 32767)(random));
    const std::vector<Signal> signals = {
        {"nothing", 0, nullptr},
        {"one sample", 1, [](size_t) { return int16_t(-5); }},
        {"silence, one block and one over", 4097, [](size_t) { return int16_t(0); }},
        {"a sine", 20000, [](size_t i) { return int16_t(std::lround(12000 * std::sin(0.01 * double(i)))); }},
        {"a square at full scale", 9000, [](size_t i) { return int16_t((i / 50) % 2 ? 32767 : -32768); }},
        // Every step from one extreme to the other: the largest misses of every predictor.
        {"extremes every sample", 5000, [](size_t i) { return int16_t(i % 2 ? 32767 : -32768); }},
        {"noise", noise.size(), [&](size_t i) { return noise[i]; }},
        // Cubic curves (best predicted from three samples back), each ending in a leap from
        // one extreme to the other: the largest misses there are.
        {"cubic curves with leaps", 8192,
         [](size_t i) {
             const double u = (double(i % 256) - 128) / 128;
             return int16_t(std::lround(32000 * u * u * u));
         }},
    };
    for (const Signal& s : signals) {
        const std::vector<int16_t> samples = make(s);
        const auto back = unpack_samples(pack_samples(samples), samples.size());
        ASSERT_TRUE(back) << s.name;
        EXPECT_EQ(*back, samples) << s.name;
    }
}

TEST(ClipCodec, MusicLikeSignalsPackSmall) {
    // A held chord with a little noise in it: what the music mostly is.
    std::mt19937 random(3);
    std::vector<int16_t> chord(44100);
    for (size_t i = 0; i < chord.size(); ++i) {
        const double t = double(i) / 44100;
        chord[i] = int16_t(std::lround(6000 * (std::sin(2 * M_PI * 262 * t) + std::sin(2 * M_PI * 330 * t) +
                                               std::sin(2 * M_PI * 392 * t)) +
                                       std::uniform_int_distribution<int>(-200, 200)(random)));
    }
    // Two bytes a sample raw.
    EXPECT_LT(pack_samples(chord).size(), chord.size() * 2 * 3 / 4) << "less than three quarters of the raw size";
}

TEST(ClipCodec, BytesThatAreNotAWholePackingAreRefused) {
    std::vector<int16_t> samples(6000);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = int16_t((i * 37) % 2000 - 1000);
    const std::vector<uint8_t> packed = pack_samples(samples);
    std::vector<uint8_t> cut(packed.begin(), packed.end() - 3);
    EXPECT_FALSE(unpack_samples(cut, samples.size())) << "cut short";
    std::vector<uint8_t> longer = packed;
    longer.push_back(0x5a);
    EXPECT_FALSE(unpack_samples(longer, samples.size())) << "with more after it";
    EXPECT_FALSE(unpack_samples(packed, samples.size() + 1)) << "fewer samples than asked for";
    EXPECT_FALSE(unpack_samples(packed, samples.size() - 4096)) << "more samples than asked for";
    EXPECT_FALSE(unpack_samples(std::vector<uint8_t>(packed.size(), 0xff), samples.size())) << "nonsense";
}

}  // namespace
}  // namespace synth
