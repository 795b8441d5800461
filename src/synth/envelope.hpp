// The loudness of a note over its life: attack to full level, decay to the sustain level,
// hold while the note is held, release to silence.
#pragma once

namespace synth {

struct Envelope {
    double attack = 0.005;  // seconds from silence to full level
    double decay = 0.1;     // seconds from full level down to `sustain`
    float sustain = 0.5f;   // level while held, 0..1
    double release = 0.1;   // seconds from the level at release to silence

    // The level, 0..1, `t` seconds after a note starts that is held for `gate` seconds. A
    // note released before its attack and decay are over releases from where it was.
    float level(double t, double gate) const;
    // When a note held `gate` seconds has fallen silent.
    double end(double gate) const { return gate + release; }

private:
    float held_level(double t) const;
};

}  // namespace synth
