// Reads the fields of one table of a sound or music file, checking each against its
// allowed range. The first problem becomes the one-line error "FILE:LINE: what is wrong";
// a key nobody asked for is an error too, so a misspelt field never goes unnoticed.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <toml++/toml.h>

#include "synth/filter.hpp"
#include "synth/note_name.hpp"
#include "synth/oscillator.hpp"
#include "synth/voice_preset.hpp"

namespace synth {

// Parses a sound or music file; a syntax error becomes the one-line error.
inline std::optional<toml::table> parse_sound_toml(std::string_view text, const std::string& file,
                                                   std::string& error) {
    // toml++ reports a syntax error by throwing; it is caught here so that callers only have to
    // look at the result and `error`.
    try {
        return toml::parse(text, file);
    } catch (const toml::parse_error& e) {
        std::string what(e.description());
        // Line breaks in the description would break the promise of a one-line error.
        for (char& c : what) {
            if (c == '\n') c = ' ';
        }
        error = file + ":" + std::to_string(e.source().begin.line) + ": " + what;
        return std::nullopt;
    }
}

// Each reader looks its key up through get(), checks the value and writes the target only if the
// key is there, so the caller sets defaults beforehand. Readers do not stop the caller on a
// problem: read all fields, call finish(), then test failed() before using the values.
class TomlFields {
public:
    // Keeps references only, so the table, the file name and the error string must outlive this
    // object.
    TomlFields(const toml::table& table, const std::string& file, std::string& error)
        : table_(table), file_(file), error_(error) {}

    // Looks at the caller's string, so a problem put there by other code counts too, and the
    // string has to start out empty.
    bool failed() const { return !error_.empty(); }
    const toml::table& table() const { return table_; }

    // Sets the error (unless there is one already) at the line of `node`, or of the table.
    void fail(const toml::node* node, const std::string& what) {
        // The first problem wins; later ones may only follow from it.
        if (!error_.empty()) return;
        const auto& src = node ? node->source() : table_.source();
        error_ = file_ + ":" + std::to_string(src.begin.line) + ": " + what;
    }

    // Records the key even when it is absent, and returns null then. Whoever checks a node by hand
    // must still fetch it here before finish().
    const toml::node* get(std::string_view key) {
        asked_.insert(std::string(key));
        return table_.get(key);
    }

    // Both limits are allowed values. A missing key or a refused value leaves `out` as it was.
    template <class T>
    void number(std::string_view key, T& out, double min, double max) {
        const toml::node* n = get(key);
        if (!n) return;
        const std::optional<double> v = n->value<double>();
        // TOML can write nan and inf. A nan compares false with both limits, so the range test
        // below would let it through.
        if (!v || !std::isfinite(*v)) return fail(n, "'" + std::string(key) + "' must be a number");
        if (*v < min || *v > max) {
            return fail(n, "'" + std::string(key) + "' must be between " + text(min) + " and " + text(max) +
                               ", not " + text(*v));
        }
        out = static_cast<T>(*v);
    }

    void whole(std::string_view key, int& out, int min, int max) {
        const toml::node* n = get(key);
        if (!n) return;
        // Only an integer node counts, so 4.0 is refused although its value is whole.
        const std::optional<int64_t> v = n->is_integer() ? n->value<int64_t>() : std::nullopt;
        if (!v) return fail(n, "'" + std::string(key) + "' must be a whole number");
        // Compared at 64 bits, before narrowing: 4294967300 cut down to a 32-bit int would be 4
        // and could pass for a valid value.
        if (*v < min || *v > max) {
            return fail(n, "'" + std::string(key) + "' must be between " + std::to_string(min) + " and " +
                               std::to_string(max) + ", not " + std::to_string(*v));
        }
        out = int(*v);
    }

    void flag(std::string_view key, bool& out) {
        const toml::node* n = get(key);
        if (!n) return;
        if (!n->is_boolean()) return fail(n, "'" + std::string(key) + "' must be true or false");
        // The type test above guarantees that there is a value to dereference.
        out = *n->value<bool>();
    }

    void word(std::string_view key, std::string& out) {
        const toml::node* n = get(key);
        if (!n) return;
        if (!n->is_string()) return fail(n, "'" + std::string(key) + "' must be a text in quotes");
        out = *n->value<std::string>();
    }

    // A note name ("C5") read as its MIDI number.
    void note(std::string_view key, std::optional<int>& out) {
        const toml::node* n = get(key);
        if (!n) return;
        // A value that is not text and a text that is no note name both end in an empty `m`, and
        // so in the same error.
        const std::optional<std::string> s = n->value<std::string>();
        const std::optional<int> m = s ? midi_from_note_name(*s) : std::nullopt;
        if (!m) return fail(n, "'" + std::string(key) + "' must be a note name such as \"C5\" or \"F#3\"");
        out = m;
    }

    // Replaces the whole list; an empty list in the file is an error, not a way to clear the
    // default.
    void numbers(std::string_view key, std::vector<float>& out, double min, double max) {
        const toml::node* n = get(key);
        if (!n) return;
        const toml::array* a = n->as_array();
        if (!a || a->empty()) return fail(n, "'" + std::string(key) + "' must be a list of numbers");
        // Emptied only once a usable list is at hand. If an element is then refused, the ones
        // before it stay in `out`, so the result counts only when failed() is false.
        out.clear();
        for (const toml::node& e : *a) {
            const std::optional<double> v = e.value<double>();
            if (!v || *v < min || *v > max) {
                return fail(&e, "'" + std::string(key) + "' must hold numbers between " + text(min) + " and " +
                                    text(max));
            }
            out.push_back(float(*v));
        }
    }

    // Every key of the table must have been asked for.
    void finish() {
        for (const auto& [k, v] : table_) {
            if (!asked_.count(std::string(k.str()))) {
                // An earlier problem keeps its place in the error.
                if (!error_.empty()) return;
                error_ = file_ + ":" + std::to_string(k.source().begin.line) + ": unknown field '" +
                         std::string(k.str()) + "'";
                return;
            }
        }
    }

private:
    // Writes a number for an error line without padding. to_string gives six decimals, so 0.05
    // comes as "0.050000" and becomes "0.05". 10 comes as "10.000000": the zeros go up to the
    // point, then the point itself, which leaves the zero of "10" alone.
    static std::string text(double v) {
        std::string s = std::to_string(v);
        while (s.size() > 1 && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }

    const toml::table& table_;
    const std::string& file_;
    std::string& error_;
    // Keys requested so far, whether present or not; finish() reports what the table holds beyond
    // them.
    std::set<std::string> asked_;
};

// The fields a sound layer and an instrument share.
inline void read_voice_fields(TomlFields& f, VoicePreset& v) {
    // A missing 'wave' goes through the same lookup as a written one, so an earlier v.wave is not
    // kept, unlike the number fields.
    std::string wave = "sine";
    f.word("wave", wave);
    if (const auto w = waveform_from_name(wave)) {
        v.wave = *w;
    } else {
        // Looks the node up only for its line number; the key was already recorded by word().
        f.fail(f.table().get("wave"), "'wave' must be \"sine\", \"square\", \"triangle\", \"saw\" or \"noise\", not \"" +
                                          wave + "\"");
    }
    f.number("duty", v.duty, 0.05, 0.95);
    f.number("detune", v.detune, 0, 100);
    f.number("attack", v.envelope.attack, 0, 10);
    f.number("decay", v.envelope.decay, 0, 10);
    f.number("sustain", v.envelope.sustain, 0, 1);
    f.number("release", v.envelope.release, 0, 10);
    f.number("volume", v.volume, 0, 1);
    f.number("slide", v.slide, -48, 48);
    f.number("slide_time", v.slide_time, 0, 10);
    f.number("vibrato_depth", v.vibrato_depth, 0, 12);
    f.number("vibrato_rate", v.vibrato_rate, 0, 50);
    f.number("vibrato_delay", v.vibrato_delay, 0, 10);
    f.numbers("arpeggio", v.arpeggio, -48, 48);
    f.number("arpeggio_step", v.arpeggio_step, 0.005, 2);
    std::string filter = "none";
    f.word("filter", filter);
    if (const auto m = filter_mode_from_name(filter)) {
        v.filter = *m;
    } else {
        f.fail(f.table().get("filter"),
               "'filter' must be \"none\", \"lowpass\", \"highpass\" or \"bandpass\", not \"" + filter + "\"");
    }
    f.number("cutoff", v.cutoff, 20, 20000);
    // The range starts at 20, so the 0 that means "no sweep" comes only from leaving the field
    // out.
    f.number("cutoff_end", v.cutoff_end, 20, 20000);
    f.number("resonance", v.resonance, 0, 0.95);
    // Starts from the seed the caller chose, which stays if the field is missing. A double holds
    // every whole number in this range exactly; a fraction is cut off.
    double seed = v.seed;
    f.number("seed", seed, 0, 2147483647);
    v.seed = uint32_t(seed);
}

}  // namespace synth
