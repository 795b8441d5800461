#include "synth/clip_codec.hpp"

#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>

namespace synth {

namespace {

constexpr size_t kBlock = 4096;
constexpr int kOrders = 4;
constexpr int kMaxRice = 19;
// A quotient this long is not written in unary: the ones are followed by the value itself.
constexpr uint32_t kEscapeOnes = 16;
constexpr int kRawBits = 21;  // enough for any residual of 16-bit samples (|e| < 2^19)

// What the predictor of `order` misses at sample i, from the samples before it (those
// before the first count as 0).
inline int32_t residual(const int16_t* x, size_t i, int order) {
    const auto at = [&](size_t back) -> int32_t { return i >= back ? x[i - back] : 0; };
    switch (order) {
        case 0: return x[i];
        case 1: return x[i] - at(1);
        case 2: return x[i] - 2 * at(1) + at(2);
        default: return x[i] - 3 * at(1) + 3 * at(2) - at(3);
    }
}

inline int32_t prediction(const int16_t* x, size_t i, int order) {
    const auto at = [&](size_t back) -> int32_t { return i >= back ? x[i - back] : 0; };
    switch (order) {
        case 0: return 0;
        case 1: return at(1);
        case 2: return 2 * at(1) - at(2);
        default: return 3 * at(1) - 3 * at(2) + at(3);
    }
}

inline uint32_t zigzag(int32_t v) { return (uint32_t(v) << 1) ^ uint32_t(v >> 31); }
inline int32_t unzigzag(uint32_t u) { return int32_t(u >> 1) ^ -int32_t(u & 1); }

// Bits of one residual in Rice code k.
inline uint64_t rice_bits(uint32_t u, int k) {
    const uint32_t q = u >> k;
    return q < kEscapeOnes ? q + 1 + k : kEscapeOnes + kRawBits;
}

class BitWriter {
public:
    void put(uint64_t value, int bits) {
        acc_ |= value << filled_;
        filled_ += bits;
        while (filled_ >= 8) {
            out_.push_back(uint8_t(acc_));
            acc_ >>= 8;
            filled_ -= 8;
        }
    }
    void ones(uint32_t n) {
        while (n >= 32) {
            put(0xffffffffu, 32);
            n -= 32;
        }
        put((uint64_t(1) << n) - 1, int(n));
    }
    // Ends with a one: what follows the samples is known, so no sample can be read out of
    // the padding.
    std::vector<uint8_t> finish() {
        put(1, 1);
        if (filled_ > 0) out_.push_back(uint8_t(acc_));
        return std::move(out_);
    }

private:
    std::vector<uint8_t> out_;
    uint64_t acc_ = 0;
    int filled_ = 0;
};

class BitReader {
public:
    explicit BitReader(const std::vector<uint8_t>& in) : in_(in) {}
    // At least 48 bits in hand, unless the end is nearer.
    void refill() {
        if (filled_ >= 48) return;
        const size_t bytes = size_t(63 - filled_) / 8;
        if (pos_ + 8 <= in_.size()) {
            uint64_t w = 0;  // little-endian, whatever the machine's order
            for (int i = 0; i < 8; ++i) w |= uint64_t(in_[pos_ + size_t(i)]) << (8 * i);
            acc_ |= (w & ((uint64_t(1) << (8 * bytes)) - 1)) << filled_;
            pos_ += bytes;
            filled_ += int(8 * bytes);
            return;
        }
        while (filled_ <= 56 && pos_ < in_.size()) {
            acc_ |= uint64_t(in_[pos_++]) << filled_;
            filled_ += 8;
        }
    }
    // The next `bits` (up to 32) of what was refilled; false past the end.
    bool take(int bits, uint32_t& out) {
        if (filled_ < bits) return false;
        out = uint32_t(acc_ & ((uint64_t(1) << bits) - 1));
        acc_ >>= bits;
        filled_ -= bits;
        return true;
    }
    // One residual in Rice code k, from what was refilled.
    bool residual(int k, uint32_t& v) {
        const int ones = std::min(std::countr_one(acc_), filled_);
        if (ones >= int(kEscapeOnes)) {
            acc_ >>= kEscapeOnes;
            filled_ -= int(kEscapeOnes);
            return take(kRawBits, v);
        }
        if (ones == filled_) return false;  // no zero before the end
        acc_ >>= ones + 1;
        filled_ -= ones + 1;
        uint32_t low = 0;
        if (k > 0 && !take(k, low)) return false;
        v = (uint32_t(ones) << k) | low;
        return true;
    }
    // Whether only the closing one and the last byte's padding are left.
    bool at_end() {
        refill();
        uint32_t closing = 0;
        return take(1, closing) && closing == 1 && pos_ == in_.size() && filled_ < 8 && acc_ == 0;
    }

private:
    const std::vector<uint8_t>& in_;
    size_t pos_ = 0;
    uint64_t acc_ = 0;
    int filled_ = 0;
};

}  // namespace

std::vector<uint8_t> pack_samples(const std::vector<int16_t>& samples) {
    BitWriter w;
    const int16_t* x = samples.data();
    std::vector<uint32_t> u(kBlock);
    for (size_t start = 0; start < samples.size(); start += kBlock) {
        const size_t n = std::min(kBlock, samples.size() - start);
        // The predictor and parameter that take the fewest bits for this block.
        int best_order = 0, best_k = 0;
        uint64_t best_bits = ~uint64_t(0);
        for (int order = 0; order < kOrders; ++order) {
            // The residuals by bit width, to guess the parameter: a few large misses (a
            // leap in the sound) must not pull it up for the many small ones.
            std::array<uint64_t, 24> count{}, sum{};
            for (size_t i = 0; i < n; ++i) {
                u[i] = zigzag(residual(x, start + i, order));
                const int b = std::bit_width(u[i]);
                ++count[size_t(b)];
                sum[size_t(b)] += u[i];
            }
            int guess = 0;
            double guess_bits = 1e300;
            for (int k = 0; k <= kMaxRice; ++k) {
                double bits = 0;
                for (int b = 0; b < 24; ++b) {
                    if (!count[size_t(b)]) continue;
                    bits += b - 1 - k >= 4 ? double(count[size_t(b)]) * (kEscapeOnes + kRawBits)
                                           : double(count[size_t(b)]) * (1 + k) + double(sum[size_t(b)]) / double(1u << k);
                }
                if (bits < guess_bits) {
                    guess_bits = bits;
                    guess = k;
                }
            }
            for (int k = std::max(0, guess - 1); k <= std::min(kMaxRice, guess + 1); ++k) {
                uint64_t bits = 0;
                for (size_t i = 0; i < n; ++i) bits += rice_bits(u[i], k);
                if (bits < best_bits) {
                    best_bits = bits;
                    best_order = order;
                    best_k = k;
                }
            }
        }
        w.put(uint64_t(best_order), 2);
        w.put(uint64_t(best_k), 5);
        for (size_t i = 0; i < n; ++i) {
            const uint32_t v = zigzag(residual(x, start + i, best_order));
            const uint32_t q = v >> best_k;
            if (q < kEscapeOnes) {
                w.ones(q);
                w.put(0, 1);
                w.put(v & ((uint32_t(1) << best_k) - 1), best_k);
            } else {
                w.ones(kEscapeOnes);
                w.put(v, kRawBits);
            }
        }
    }
    return w.finish();
}

namespace {

// Decodes samples [start, start + n) with the predictor of `Order`, the samples before
// the first counting as 0.
template <int Order>
bool unpack_block(BitReader& r, int k, int16_t* out, size_t start, size_t n) {
    for (size_t i = start; i < start + n; ++i) {
        uint32_t v = 0;
        r.refill();
        if (!r.residual(k, v)) return false;
        int32_t predicted = 0;
        if (i >= 3) {
            const int32_t a = out[i - 1], b = out[i - 2], c = out[i - 3];
            predicted = Order == 0 ? 0 : Order == 1 ? a : Order == 2 ? 2 * a - b : 3 * a - 3 * b + c;
        } else {
            predicted = prediction(out, i, Order);
        }
        const int32_t s = predicted + unzigzag(v);
        if (s < -32768 || s > 32767) return false;
        out[i] = int16_t(s);
    }
    return true;
}

}  // namespace

std::optional<std::vector<int16_t>> unpack_samples(const std::vector<uint8_t>& bytes, size_t count) {
    std::vector<int16_t> out(count);
    BitReader r(bytes);
    for (size_t start = 0; start < count; start += kBlock) {
        const size_t n = std::min(kBlock, count - start);
        uint32_t order = 0, k = 0;
        r.refill();
        if (!r.take(2, order) || !r.take(5, k) || k > uint32_t(kMaxRice)) return std::nullopt;
        const auto block = order == 0   ? unpack_block<0>
                           : order == 1 ? unpack_block<1>
                           : order == 2 ? unpack_block<2>
                                        : unpack_block<3>;
        if (!block(r, int(k), out.data(), start, n)) return std::nullopt;
    }
    if (!r.at_end()) return std::nullopt;
    return out;
}

}  // namespace synth
