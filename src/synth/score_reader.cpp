/*
 * Turns the text of a music file into a Score. The root fields are read first, then the
 * instruments, the sections and the play order, and this sequence matters: sections find their
 * instruments by name and the order finds its sections by name, and both store indices into the
 * lists filled just before. All stages share one `error` string, and the first problem ends the
 * reading with no score.
 */
#include "synth/score_reader.hpp"

#include <algorithm>
#include <map>

#include "synth/toml_fields.hpp"

namespace synth {

namespace {

constexpr int kLongestPiece = 600;  // seconds

// Appends one instrument per table. `error` must be empty on entry, because TomlFields takes any
// text in it for a failure.
bool read_instruments(const toml::table& table, const std::string& file, Score& score, std::string& error) {
    uint32_t seed = 1;
    for (const auto& [key, node] : table) {
        const toml::table* t = node.as_table();
        if (!t) {
            error = file + ":" + std::to_string(node.source().begin.line) + ": instrument '" + std::string(key.str()) +
                    "' must be a table ([instrument." + std::string(key.str()) + "])";
            return false;
        }
        ScoreInstrument ins;
        ins.name = std::string(key.str());
        // A default that differs per instrument, set before the fields are read so that a 'seed'
        // in the file replaces it. toml++ walks a table in key order, so a new name that sorts
        // earlier shifts the defaults of those after it.
        ins.voice.seed = seed++;
        TomlFields f(*t, file, error);
        read_voice_fields(f, ins.voice);
        std::optional<int> note;
        f.note("note", note);
        // 0 stands for "not given": the range starts at 1, so the file cannot produce it.
        double freq = 0;
        f.number("freq", freq, 1, 192000);
        if (note && freq > 0) f.fail(f.get("freq"), "an instrument has either 'note' or 'freq', not both");
        if (note) ins.hit_frequency = midi_frequency(*note);
        if (freq > 0) ins.hit_frequency = freq;
        f.number("gate", ins.gate, 0.05, 1);
        f.number("echo", ins.echo_send, 0, 1);
        // Must follow every read, those in read_voice_fields included, or fields not yet asked for
        // would be reported as unknown.
        f.finish();
        if (f.failed()) return false;
        score.instruments.push_back(std::move(ins));
    }
    return true;
}

// Adds the section to the score only once all its parts have passed. Each key names an instrument
// and each value holds its steps.
bool read_section(const std::string& name, const toml::table& t, const std::string& file, Score& score,
                  std::string& error) {
    ScoreSection section;
    section.name = name;
    for (const auto& entry : t) {
        // Named parts, not a structured binding: clang 14 cannot capture one in a lambda.
        const auto& key = entry.first;
        const auto& node = entry.second;
        const std::string where = file + ":" + std::to_string(node.source().begin.line) + ": ";
        const std::string_view part = key.str();
        const auto ins = std::find_if(score.instruments.begin(), score.instruments.end(),
                                      [&](const ScoreInstrument& i) { return i.name == part; });
        if (ins == score.instruments.end()) {
            error = where + "section '" + name + "' plays '" + std::string(key.str()) + "', which is no [instrument]";
            return false;
        }
        const std::optional<std::string> text = node.value<std::string>();
        if (!text) {
            error = where + "the part of '" + std::string(key.str()) + "' must be a text of steps in quotes";
            return false;
        }
        std::string why;
        auto pattern = parse_pattern(*text, why);
        if (!pattern) {
            error = where + "section '" + name + "', part '" + std::string(key.str()) + "': " + why;
            return false;
        }
        // The longest pattern sets the section's length.
        section.steps = std::max(section.steps, pattern->steps);
        section.parts.emplace_back(size_t(ins - score.instruments.begin()), std::move(*pattern));
    }
    if (section.parts.empty()) {
        error = file + ":" + std::to_string(t.source().begin.line) + ": section '" + name + "' has no parts";
        return false;
    }
    // A second pass, since the length is known only after the last part. The renderer repeats a
    // pattern a whole number of times, so a remainder would leave the end silent: with 16 steps a
    // part of 8 plays twice, while one of 6 is refused (16 % 6 = 4).
    for (const auto& [index, pattern] : section.parts) {
        if (section.steps % pattern.steps != 0) {
            error = file + ":" + std::to_string(t.source().begin.line) + ": in section '" + name + "' the part of '" +
                    score.instruments[index].name + "' has " + std::to_string(pattern.steps) +
                    " steps, which does not divide the section's " + std::to_string(section.steps);
            return false;
        }
    }
    score.sections.push_back(std::move(section));
    return true;
}

}  // namespace

std::optional<Score> read_score(std::string_view text, const std::string& file, std::string& error) {
    // Text left over from an earlier call would count as a failure of this one.
    error.clear();
    const std::optional<toml::table> parsed = parse_sound_toml(text, file, error);
    if (!parsed) return std::nullopt;
    const toml::table& root = *parsed;
    Score score;
    TomlFields f(root, file, error);
    // Read and dropped; asking for it keeps finish() from calling the field unknown.
    std::string about;
    f.word("about", about);
    f.number("tempo", score.tempo, 30, 300);
    f.whole("steps_per_beat", score.steps_per_beat, 1, 16);
    f.number("peak_db", score.peak_db, -60, -0.5);
    f.flag("loop", score.loop);
    double echo_steps = 0;
    f.number("echo_steps", echo_steps, 0, 64);
    f.number("echo_feedback", score.echo.feedback, 0, 0.9);
    f.number("echo_mix", score.echo.mix, 0, 1);
    // Fetched here so that finish() knows these keys; their contents are checked further down.
    const toml::node* order = f.get("order");
    const toml::node* instruments = f.get("instrument");
    const toml::node* sections = f.get("section");
    f.finish();
    if (f.failed()) return std::nullopt;
    // Needs the final tempo and steps per beat. At tempo 120 with 4 steps per beat a step lasts
    // 0.125 s, so 3 echo steps give 0.375 s.
    score.echo.delay = echo_steps * score.step_seconds();

    if (!instruments || !instruments->as_table() || instruments->as_table()->empty()) {
        f.fail(instruments, "a piece needs at least one [instrument.NAME]");
        return std::nullopt;
    }
    if (!read_instruments(*instruments->as_table(), file, score, error)) return std::nullopt;
    if (!sections || !sections->as_table() || sections->as_table()->empty()) {
        f.fail(sections, "a piece needs at least one [section.NAME]");
        return std::nullopt;
    }
    for (const auto& [key, node] : *sections->as_table()) {
        const toml::table* t = node.as_table();
        if (!t) {
            f.fail(&node, "section '" + std::string(key.str()) + "' must be a table ([section." +
                              std::string(key.str()) + "])");
            return std::nullopt;
        }
        if (!read_section(std::string(key.str()), *t, file, score, error)) return std::nullopt;
    }
    const toml::array* list = order ? order->as_array() : nullptr;
    if (!list || list->empty()) {
        f.fail(order, "a piece needs an 'order' listing its sections, such as order = [\"A\", \"B\"]");
        return std::nullopt;
    }
    for (const toml::node& n : *list) {
        const std::optional<std::string> name = n.value<std::string>();
        // An entry that is not text leaves `name` empty and matches nothing, so it ends in the
        // same error branch as an unknown name.
        const auto s = std::find_if(score.sections.begin(), score.sections.end(),
                                    [&](const ScoreSection& x) { return name && x.name == *name; });
        if (s == score.sections.end()) {
            f.fail(&n, "'order' names " + (name ? "'" + *name + "', which is no [section]" : std::string("a non-text")));
            return std::nullopt;
        }
        score.order.push_back(size_t(s - score.sections.begin()));
    }
    // Counts the steps as played, repeats included, without the tails. Exactly 600 seconds still
    // passes: 4800 steps of 0.125 s do, 4801 do not.
    if (score.total_steps() * score.step_seconds() > kLongestPiece) {
        f.fail(order, "the piece must be shorter than " + std::to_string(kLongestPiece) + " seconds");
        return std::nullopt;
    }
    return score;
}

}  // namespace synth
