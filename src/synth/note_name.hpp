// Note names as composers write them: a letter A-G, an optional sharp '#' or flat 'b', and
// an octave, "C4" being middle C and "A4" 440 Hz.
#pragma once

#include <optional>
#include <string_view>

namespace synth {

// The MIDI number of a note name ("C4" -> 60), or none when it is not one.
std::optional<int> midi_from_note_name(std::string_view name);
// The frequency of a (possibly fractional) MIDI number in equal temperament.
double midi_frequency(double midi);

}  // namespace synth
