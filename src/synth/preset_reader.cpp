/*
 * Builds a sound preset from TOML text: first the fields of the whole sound, then its layers in
 * file order. Failures are noted while a table's fields are read and checked once they are done,
 * and one failed layer discards the whole preset.
 */
#include "synth/preset_reader.hpp"

#include <cmath>

#include "synth/toml_fields.hpp"

namespace synth {

namespace {

constexpr double kLongestSound = 10;  // seconds; an effect is short

bool read_layer(const toml::table& t, const std::string& file, uint32_t seed, SoundLayer& layer, std::string& error) {
    TomlFields f(t, file, error);
    layer.voice.seed = seed;
    read_voice_fields(f, layer.voice);
    std::optional<int> note;
    f.note("note", note);
    double freq = 0;
    // The lower bound of 1 leaves 0 to mean that no `freq` was given.
    f.number("freq", freq, 1, 192000);
    if (note && freq > 0) f.fail(f.get("freq"), "a layer has either 'note' or 'freq', not both");
    // The `failed` test keeps a `freq` that was already refused from being reported as missing
    // too.
    if (!note && freq <= 0 && !f.failed()) f.fail(nullptr, "a layer needs a 'note' (such as \"C5\") or a 'freq' in Hz");
    layer.frequency = note ? midi_frequency(*note) : freq;
    std::optional<int> slide_to;
    f.note("slide_to", slide_to);
    if (slide_to) {
        if (t.contains("slide")) f.fail(f.get("slide_to"), "a layer has either 'slide' or 'slide_to', not both");
        // The slide is in semitones: from a `freq` of 440 to "A5" (880 Hz) it is 12 * log2(2) =
        // 12.
        layer.voice.slide = float(12.0 * std::log2(midi_frequency(*slide_to) / layer.frequency));
    }
    f.number("start", layer.start, 0, kLongestSound);
    f.number("hold", layer.hold, 0, kLongestSound);
    f.finish();
    // The release counts too: a start of 9, a gate of 0.5 and a release of 0.6 end at 10.1 and are
    // refused.
    if (!f.failed() && layer.start + layer.voice.envelope.end(layer.gate()) > kLongestSound) {
        f.fail(nullptr, "a layer must end within " + std::to_string(int(kLongestSound)) + " seconds");
    }
    return !f.failed();
}

}  // namespace

std::optional<SoundPreset> read_sound_preset(std::string_view text, const std::string& file, std::string& error) {
    error.clear();
    const std::optional<toml::table> parsed = parse_sound_toml(text, file, error);
    if (!parsed) return std::nullopt;
    const toml::table& root = *parsed;
    SoundPreset preset;
    TomlFields f(root, file, error);
    std::string about;
    f.word("about", about);
    f.number("peak_db", preset.peak_db, -60, -0.5);
    f.number("echo_delay", preset.echo.delay, 0, 2);
    f.number("echo_feedback", preset.echo.feedback, 0, 0.9);
    f.number("echo_mix", preset.echo.mix, 0, 1);
    double seed = 1;
    f.number("seed", seed, 0, 2147483647);
    const toml::node* layers = f.get("layer");
    f.finish();
    if (f.failed()) return std::nullopt;
    // A `layer` that is not an array gives null here and gets the same message as a missing or
    // empty one.
    const toml::array* list = layers ? layers->as_array() : nullptr;
    if (!list || list->empty()) {
        f.fail(layers, "a sound needs at least one [[layer]]");
        return std::nullopt;
    }
    for (const toml::node& n : *list) {
        const toml::table* t = n.as_table();
        if (!t) {
            f.fail(&n, "'layer' entries must be tables ([[layer]])");
            return std::nullopt;
        }
        SoundLayer layer;
        // A layer's seed is the preset's plus its index: with `seed` 5, three layers get 5, 6 and
        // 7.
        if (!read_layer(*t, file, uint32_t(seed) + uint32_t(preset.layers.size()), layer, error)) return std::nullopt;
        preset.layers.push_back(std::move(layer));
    }
    return preset;
}

}  // namespace synth
