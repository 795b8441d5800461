#include "synth/score_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "synth/clip_finisher.hpp"
#include "synth/note_name.hpp"
#include "synth/voice_renderer.hpp"

namespace synth {

namespace {

// Music repeats itself: each distinct note (instrument, pitch, length, strength) is
// rendered once and mixed in wherever it plays.
class NoteCache {
public:
    NoteCache(const Score& score, int sample_rate) : score_(score), rate_(sample_rate) {}

    // Once every note has been mixed in.
    void clear() { cache_.clear(); }

    // `midi` -1: the instrument's own hit.
    const std::vector<float>& note(size_t instrument, int midi, int steps, float velocity) {
        const Key key{instrument, midi, steps, int(std::lround(velocity * 1000))};
        auto it = cache_.find(key);
        if (it != cache_.end()) return it->second;
        const ScoreInstrument& ins = score_.instruments[instrument];
        const double gate = steps * score_.step_seconds() * ins.gate;
        const double freq = midi < 0 ? ins.hit_frequency : midi_frequency(midi);
        return cache_[key] = render_voice(ins.voice, freq, gate, velocity, rate_);
    }

private:
    using Key = std::tuple<size_t, int, int, int>;
    const Score& score_;
    int rate_;
    std::map<Key, std::vector<float>> cache_;
};

void mix_at(std::vector<float>& bus, const std::vector<float>& note, size_t at, float gain) {
    if (bus.size() < at + note.size()) bus.resize(at + note.size(), 0.0f);
    float* out = bus.data() + at;
    for (size_t i = 0; i < note.size(); ++i) out[i] += gain * note[i];
}

}  // namespace

namespace {

// A section's sound from its first step on, with the tails of its last notes.
struct SectionSound {
    std::vector<float> dry, send;
};

// Calls `play(instrument, midi, note, at)` for every note of the section, `at` in samples
// from its start; `midi` -1 is the instrument's own hit.
template <class Play>
void each_note(const ScoreSection& section, double step_samples, Play play) {
    for (const auto& [index, pattern] : section.parts) {
        for (int rep = 0; rep < section.steps / pattern.steps; ++rep) {
            for (const PatternNote& n : pattern.notes) {
                const int step = rep * pattern.steps + n.step;
                const size_t at = size_t(std::llround(double(step) * step_samples));
                if (n.midi.empty()) {
                    play(index, -1, n, at);
                } else {
                    for (int m : n.midi) play(index, m, n, at);
                }
            }
        }
    }
}

SectionSound render_section(const Score& score, const ScoreSection& section, NoteCache& cache, double step_samples) {
    // As long as its last note's tail, so the buffers are made once, at their size.
    size_t end = size_t(std::llround(section.steps * step_samples));
    bool sends = false;
    each_note(section, step_samples, [&](size_t index, int midi, const PatternNote& n, size_t at) {
        end = std::max(end, at + cache.note(index, midi, n.length, n.velocity).size());
        sends = sends || score.instruments[index].echo_send > 0;
    });
    SectionSound out;
    out.dry.reserve(end);
    out.dry.assign(size_t(std::llround(section.steps * step_samples)), 0.0f);
    if (sends) out.send.reserve(end);
    each_note(section, step_samples, [&](size_t index, int midi, const PatternNote& n, size_t at) {
        const ScoreInstrument& ins = score.instruments[index];
        const std::vector<float>& note = cache.note(index, midi, n.length, n.velocity);
        mix_at(out.dry, note, at, 1.0f);
        if (ins.echo_send > 0) mix_at(out.send, note, at, ins.echo_send);
    });
    return out;
}

}  // namespace

std::vector<float> render_score(const Score& score, int sample_rate) {
    const double step_samples = score.step_seconds() * sample_rate;
    const size_t length = size_t(std::llround(score.total_steps() * step_samples));
    NoteCache cache(score, sample_rate);
    // Room for the last notes' tails and the echo, so the buffers never move while growing.
    const size_t tail_room = size_t(sample_rate) * 8;
    std::vector<float> dry, send;
    dry.reserve(length + tail_room);
    dry.assign(length, 0.0f);
    send.reserve(length + tail_room);

    // Songs repeat their sections: each is rendered where it first plays, laid down
    // wherever it plays, and let go after its last time; the notes go once every section
    // has been rendered.
    std::map<size_t, size_t> last_play;
    for (size_t i = 0; i < score.order.size(); ++i) last_play[score.order[i]] = i;
    size_t last_first_play = 0;
    for (size_t i = 0; i < score.order.size(); ++i) {
        if (std::find(score.order.begin(), score.order.begin() + long(i), score.order[i]) == score.order.begin() + long(i))
            last_first_play = i;
    }
    std::map<size_t, SectionSound> sections;
    int64_t section_start = 0;
    for (size_t i = 0; i < score.order.size(); ++i) {
        const size_t s = score.order[i];
        auto it = sections.find(s);
        if (it == sections.end()) it = sections.emplace(s, render_section(score, score.sections[s], cache, step_samples)).first;
        if (i == last_first_play) cache.clear();
        const size_t at = size_t(std::llround(double(section_start) * step_samples));
        mix_at(dry, it->second.dry, at, 1.0f);
        if (!it->second.send.empty()) mix_at(send, it->second.send, at, 1.0f);
        if (last_play[s] == i) sections.erase(it);
        section_start += score.sections[s].steps;
    }

    score.echo.add_to(dry, send, sample_rate);
    if (score.loop) fold_loop(dry, length);
    finish_clip(dry, ClipFinish{score.peak_db, score.loop}, sample_rate);
    return dry;
}

}  // namespace synth
