// One instrument's part of a section of music, written as a line of steps:
//   C5       a note starting on this step (a chord joins notes with '+': C4+E4+G4)
//   -        the note before goes on through this step
//   .        silence
//   x  o     a hit at the instrument's own note, full or half strength (drums)
//   |        a bar line, for the reader's eye only
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace synth {

struct PatternNote {
    int step = 0;            // where it starts, counted from the pattern's first step
    int length = 1;          // in steps
    std::vector<int> midi;   // the notes sounding together; empty: the instrument's own note
    float velocity = 1;
};

struct Pattern {
    int steps = 0;
    std::vector<PatternNote> notes;
};

// On a bad step returns none and sets `error` to what is wrong (without file or line).
std::optional<Pattern> parse_pattern(std::string_view text, std::string& error);

}  // namespace synth
