// Game time. The headless backend steps exactly 1/60 s per frame; waits and countdowns
// compare against these clocks, so a run is reproducible frame by frame.
#pragma once

#include <cstdint>

namespace engine {

// The longest stretch of game time a run or a scripted wait may ask for (about 115
// days): far beyond any play, and well inside what frame counts and clocks hold.
inline constexpr int64_t kLongestRunSeconds = 10'000'000;

class Time {
public:
    float delta_time() const { return delta_; }                // scaled frame time
    float unscaled_delta_time() const { return unscaled_delta_; }
    float time() const { return static_cast<float>(time_); }   // scaled seconds since start
    float unscaled_time() const { return static_cast<float>(unscaled_time_); }
    double time_precise() const { return time_; }
    double unscaled_time_precise() const { return unscaled_time_; }
    float time_scale() const { return time_scale_; }
    void set_time_scale(float s) { time_scale_ = s < 0 ? 0 : s; }
    float fixed_delta_time() const { return fixed_delta_; }
    void set_fixed_delta_time(float s) { fixed_delta_ = s; }
    int64_t frame_count() const { return frame_; }
    bool in_fixed_step() const { return in_fixed_; }

    // Called by the World at the start of every frame.
    void begin_frame(float unscaled_dt) {
        ++frame_;
        unscaled_delta_ = unscaled_dt;
        delta_ = unscaled_dt * time_scale_;
        unscaled_time_ += unscaled_dt;
        time_ += delta_;
        fixed_accumulator_ += delta_;
    }
    // Pops one fixed step if enough scaled time has accumulated.
    bool take_fixed_step() {
        if (fixed_accumulator_ + 1e-7 < fixed_delta_) return false;
        fixed_accumulator_ -= fixed_delta_;
        return true;
    }
    void set_in_fixed(bool on) { in_fixed_ = on; }

private:
    float delta_ = 0, unscaled_delta_ = 0;
    double time_ = 0, unscaled_time_ = 0;
    double fixed_accumulator_ = 0;
    float time_scale_ = 1;
    float fixed_delta_ = 0.02f;
    int64_t frame_ = 0;
    bool in_fixed_ = false;
};

}  // namespace engine
