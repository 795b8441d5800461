/*
 * Splits a pattern's text at white space and turns each token except bar lines into one step. A
 * note or hit opens a note, '-' lengthens the last one, and '.' closes it. The first bad token
 * ends the parse with no pattern.
 */
#include "synth/pattern.hpp"

#include "synth/note_name.hpp"

namespace synth {

namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

std::optional<Pattern> parse_pattern(std::string_view text, std::string& error) {
    Pattern p;
    bool sounding = false;  // a note is open and '-' may extend it
    size_t i = 0;
    while (i < text.size()) {
        if (is_space(text[i])) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < text.size() && !is_space(text[j])) ++j;
        const std::string_view token = text.substr(i, j - i);
        i = j;
        // A bar line takes no step and leaves `sounding` alone, so a note can be held across it.
        if (token == "|") continue;
        // `step` counts from 0, the error messages from 1.
        const int step = p.steps++;
        if (token == ".") {
            sounding = false;
        } else if (token == "-") {
            if (!sounding) {
                error = "step " + std::to_string(step + 1) + ": '-' holds a note, but no note sounds before it";
                return std::nullopt;
            }
            // "C5 - - ." gives 4 steps and one note of length 3.
            ++p.notes.back().length;
        } else if (token == "x" || token == "o") {
            p.notes.push_back(PatternNote{step, 1, {}, token == "x" ? 1.0f : 0.5f});
            sounding = true;
        } else {
            PatternNote n{step, 1, {}, 1.0f};
            size_t a = 0;
            // The `<=` lets a trailing '+' produce an empty last piece, so "C4+" is refused
            // instead of read as "C4".
            while (a <= token.size()) {
                size_t b = token.find('+', a);
                if (b == std::string_view::npos) b = token.size();
                const auto m = midi_from_note_name(token.substr(a, b - a));
                if (!m) {
                    error = "step " + std::to_string(step + 1) + ": '" + std::string(token) +
                            "' is not a note (such as C5 or F#3), a chord (C4+E4), '-', '.', 'x' or 'o'";
                    return std::nullopt;
                }
                n.midi.push_back(*m);
                a = b + 1;
            }
            p.notes.push_back(std::move(n));
            sounding = true;
        }
    }
    if (p.steps == 0) {
        error = "the pattern has no steps";
        return std::nullopt;
    }
    return p;
}

}  // namespace synth
