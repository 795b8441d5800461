/*
 * Turns linear progress into eased progress with closed-form curves and keeps no state between
 * calls. evaluate_ease hands the flash curves to flash, which clamps progress itself; for the
 * others it pins both ends and fills in NaN parameters before picking a formula. The elastic and
 * bounce families are each built by mirroring and halving one base function, so a change to
 * in_elastic or out_bounce alters three curves.
 */
#include "engine/tween/ease.hpp"

#include <algorithm>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

float or_default(float v, float d) { return std::isnan(v) ? d : v; }

// Four parabolas of the same steepness, shifted so that neighbours meet at 1. At t = 1/d the first
// gives n/d² = 1, and the second gives 0.25 + 0.75 = 1. For t = 0.5 the second branch applies: t
// becomes about -0.045 and the result is about 0.766.
float out_bounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float in_elastic(float t, float amplitude, float period) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // An amplitude below 1 would put 1 / a outside the domain of asin and give NaN.
    const float a = std::max(1.0f, amplitude);
    // This phase shift makes the wave land on 1: at t = 1 the shifted time is 0, the sine is -1/a,
    // and -(a * -1/a) is 1.
    const float s = period / (2 * kPi) * std::asin(1 / a);
    t -= 1;
    return -(a * std::pow(2.0f, 10 * t) * std::sin((t - s) * (2 * kPi) / period));
}

// One flash step's shape, rising from 0 to 1.
float flash_shape(Ease ease, float u) {
    switch (ease) {
        case Ease::InFlash: return u * u;
        case Ease::OutFlash: return 1 - (1 - u) * (1 - u);
        case Ease::InOutFlash: return u < 0.5f ? 2 * u * u : 1 - 2 * (1 - u) * (1 - u);
        default: return u;
    }
}

float flash(Ease ease, float t, EaseParams p) {
    const int count = std::max(1, static_cast<int>(std::lround(or_default(p.amount, 1))));
    const float period = std::clamp(or_default(p.period, 0), -1.0f, 1.0f);
    // x counts steps, its fraction being the progress within one: with 4 flashes, t = 0.6 gives x
    // = 2.4, so step 3 with u = 0.4.
    const float x = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(count);
    // Without the cap, t = 1 would open a step past the last: with 4 flashes x is 4 and floor + 1
    // is 5. Capped to 4, it gives u = 1, the end of the last step.
    const int step = std::min(count, static_cast<int>(std::floor(x)) + 1);  // 1-based
    const float u = x - static_cast<float>(step - 1);
    // Odd steps run to the end value, even ones back to the start; the curve settles on
    // the end of its last step. A period shrinks each earlier step's swing away from that
    // final value: later swings for a positive period, earlier ones for a negative one.
    const float final_value = count % 2 == 1 ? 1.0f : 0.0f;
    // Value at the end of step k. With 4 flashes the final value is 0; a period of 0.5 gives step
    // 1 rank 0 and weight 1, so it peaks at 1, and step 3 rank 1 and weight 0.5, so it peaks at
    // 0.5. A period of -0.5 swaps the two peaks. The count > 2 test avoids dividing by zero.
    auto end_of = [&](int k) {
        if (k == count) return final_value;
        const float raw = k % 2 == 1 ? 1.0f : 0.0f;
        const float rank = count > 2 ? float(k - 1) / float(count - 2) : 0.0f;
        const float w = 1 - std::abs(period) * (period >= 0 ? rank : 1 - rank);
        return final_value + (raw - final_value) * w;
    };
    // Each step starts where the one before it ended, weakened or not, which keeps the curve free
    // of jumps.
    const float from = step == 1 ? 0.0f : end_of(step - 1);
    const float to = end_of(step);
    return from + (to - from) * flash_shape(ease, u);
}

}  // namespace

float evaluate_ease(Ease ease, float t, EaseParams p) {
    // This relies on the flash entries being the last in Ease: a curve added after them would be
    // treated as a flash. It must also precede the t >= 1 return, since an even flash count ends
    // at 0.
    if (ease >= Ease::Flash) return flash(ease, t, p);
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float back = or_default(p.amount, 1.70158f);
    const float amp = or_default(p.amount, 1.0f);
    const float period = or_default(p.period, 0.3f);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: return 1 - std::pow(1 - t, 4.0f);
        case Ease::InOutQuart: return t < 0.5f ? 8 * std::pow(t, 4.0f) : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
        case Ease::InQuint: return std::pow(t, 5.0f);
        case Ease::OutQuint: return 1 - std::pow(1 - t, 5.0f);
        case Ease::InOutQuint: return t < 0.5f ? 16 * std::pow(t, 5.0f) : 1 - std::pow(-2 * t + 2, 5.0f) / 2;
        // The exponentials do not reach their ends by themselves: at t = 0 this would give 2^-10,
        // about 0.001. The early returns for t <= 0 and t >= 1 supply the exact values.
        case Ease::InExpo: return std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;
        case Ease::InBack: return t * t * ((back + 1) * t - back);
        case Ease::OutBack: {
            const float u = t - 1;
            return u * u * ((back + 1) * u + back) + 1;
        }
        case Ease::InOutBack: {
            const float s = back * 1.525f;
            if (t < 0.5f) return (std::pow(2 * t, 2.0f) * ((s + 1) * 2 * t - s)) / 2;
            return (std::pow(2 * t - 2, 2.0f) * ((s + 1) * (2 * t - 2) + s) + 2) / 2;
        }
        case Ease::InElastic: return in_elastic(t, amp, period);
        case Ease::OutElastic: return 1 - in_elastic(1 - t, amp, period);
        case Ease::InOutElastic:
            // Each half plays a full in_elastic at half height, the second one mirrored. Both
            // sides approach 0.5 at the middle.
            return t < 0.5f ? in_elastic(2 * t, amp, period * 1.5f) / 2
                            : 1 - in_elastic(2 - 2 * t, amp, period * 1.5f) / 2;
        case Ease::InBounce: return 1 - out_bounce(1 - t);
        case Ease::OutBounce: return out_bounce(t);
        // At t = 0.25 the first half evaluates out_bounce(0.5), about 0.766, and returns (1 -
        // 0.766) / 2, about 0.117.
        case Ease::InOutBounce: return t < 0.5f ? (1 - out_bounce(1 - 2 * t)) / 2 : (1 + out_bounce(2 * t - 1)) / 2;
        default: return t;
    }
}

}  // namespace engine
