/*
 * Turns note names into MIDI numbers by strict parsing, and MIDI numbers into frequencies.
 */
#include "synth/note_name.hpp"

#include <cmath>

namespace synth {

std::optional<int> midi_from_note_name(std::string_view name) {
    if (name.size() < 2) return std::nullopt;
    static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = name[0];
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = kSemitone[letter - 'A'];
    size_t i = 1;
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        --semitone;
        ++i;
    }
    if (i >= name.size()) return std::nullopt;
    bool negative = false;
    if (name[i] == '-') {
        negative = true;
        ++i;
    }
    // Exactly one digit must remain, so "C10" and "C4 " are refused.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return std::nullopt;
    const int octave = (name[i] - '0') * (negative ? -1 : 1);
    // "Bb3" is (3 + 1) * 12 + 10 = 58; "Cb4" has semitone -1 and gives 59, the same as "B3".
    return (octave + 1) * 12 + semitone;
}

double midi_frequency(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

}  // namespace synth
