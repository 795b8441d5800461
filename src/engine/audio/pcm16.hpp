// Mono samples kept at 16-bit steps, the precision every audio backend plays them at: half
// the memory of floats, and handed to the backends as they are. They read and write as
// floats in -1..1; a float written is rounded to the nearest step.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class Pcm16 {
public:
    static int16_t step_of(float x) { return int16_t(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f)); }
    static float value_of(int16_t v) { return float(v) * (1.0f / 32767.0f); }

    // One sample, as a float.
    class Sample {
    public:
        explicit Sample(int16_t& v) : v_(v) {}
        operator float() const { return value_of(v_); }
        Sample& operator=(float x) {
            v_ = step_of(x);
            return *this;
        }

    private:
        int16_t& v_;
    };

    Pcm16() = default;
    explicit Pcm16(std::vector<int16_t> steps) : steps_(std::move(steps)) {}

    size_t size() const { return steps_.size(); }
    bool empty() const { return steps_.empty(); }
    void clear() { steps_.clear(); }
    void assign(size_t n, float x) { steps_.assign(n, step_of(x)); }
    void resize(size_t n, float x = 0) { steps_.resize(n, step_of(x)); }
    float operator[](size_t i) const { return value_of(steps_[i]); }
    Sample operator[](size_t i) { return Sample(steps_[i]); }
    float front() const { return value_of(steps_.front()); }
    float back() const { return value_of(steps_.back()); }

    const std::vector<int16_t>& steps() const { return steps_; }
    std::vector<int16_t>& steps() { return steps_; }

private:
    std::vector<int16_t> steps_;
};

}  // namespace engine
