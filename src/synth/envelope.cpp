/*
 * Computes a piecewise linear loudness curve, in which the release scales the level held at `gate`
 * down to 0.
 */
#include "synth/envelope.hpp"

namespace synth {

float Envelope::held_level(double t) const {
    if (t < 0) return 0;
    if (t < attack) return float(t / attack);
    const double u = t - attack;
    if (u < decay) return float(1 - (1 - sustain) * (u / decay));
    return sustain;
}

float Envelope::level(double t, double gate) const {
    if (t < 0) return 0;
    if (t < gate) return held_level(t);
    const double since = t - gate;
    // A `release` of 0 returns here, before the division.
    if (since >= release) return 0;
    return float(held_level(gate) * (1 - since / release));
}

}  // namespace synth
