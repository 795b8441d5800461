// Easing curves: the standard set and the flash curves.
#pragma once

#include <cmath>
#include <limits>

namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    Flash, InFlash, OutFlash, InOutFlash,
};

// Ease parameters; NaN selects the curve's default. For back curves `amount` is the
// overshoot (1.70158); for elastic curves the amplitude (1) and `period` the period
// (0.3); for flash curves `amount` is the number of flashes (1) and `period` (-1..1)
// weakens later flashes (towards 1) or earlier ones (towards -1).
struct EaseParams {
    float amount = std::numeric_limits<float>::quiet_NaN();
    float period = std::numeric_limits<float>::quiet_NaN();
};

// Maps progress t in [0, 1] to the eased progress (0 at t = 0; 1 at t = 1 for all but
// flash curves with an even count, which end at 0).
float evaluate_ease(Ease ease, float t, EaseParams params = {});

}  // namespace engine
