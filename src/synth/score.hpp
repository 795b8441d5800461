// A piece of music: instruments, sections of patterns, and the order the sections play in.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "synth/echo.hpp"
#include "synth/pattern.hpp"
#include "synth/voice_preset.hpp"

namespace synth {

struct ScoreInstrument {
    std::string name;
    VoicePreset voice;
    double hit_frequency = 261.6255653005986;  // Hz of 'x' and 'o' steps (C4 unless set)
    float gate = 0.9f;       // the part of a note's steps it is held before its release
    float echo_send = 0;     // how much of it goes to the echo, 0..1
};

struct ScoreSection {
    std::string name;
    int steps = 0;
    // (instrument index, pattern); a shorter pattern repeats to fill the section.
    std::vector<std::pair<size_t, Pattern>> parts;
};

struct Score {
    std::string name;
    double tempo = 120;      // beats per minute
    int steps_per_beat = 4;
    float peak_db = -6;
    bool loop = false;       // the tail folds into the start, so the clip loops seamlessly
    Echo echo;               // delay in seconds (written in steps in the file)
    std::vector<ScoreInstrument> instruments;
    std::vector<ScoreSection> sections;
    std::vector<size_t> order;  // section indices

    double step_seconds() const { return 60.0 / tempo / steps_per_beat; }
    int total_steps() const {
        int n = 0;
        for (size_t s : order) n += sections[s].steps;
        return n;
    }
};

}  // namespace synth
