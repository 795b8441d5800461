/*
 * Renders one note in short blocks: the oscillators fill a block at the pitch voice_frequency
 * gives for its start, the filter works on it in place, and the envelope scales it. Oscillators
 * and filter live for the whole note and are fed the blocks in order.
 */
#include "synth/voice_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

double voice_frequency(const VoicePreset& voice, double base, double t, double gate) {
    double semis = 0;
    if (voice.slide != 0) {
        // Without a slide time the slide spans the held part; if that is 0 too, the full slide
        // applies at once. A slide of 12 over 0.5 s adds 6 semitones at 0.25 s.
        const double span = voice.slide_time > 0 ? voice.slide_time : gate;
        semis += span > 0 ? voice.slide * std::clamp(t / span, 0.0, 1.0) : voice.slide;
    }
    if (!voice.arpeggio.empty() && voice.arpeggio_step > 0) {
        // With steps of 0.05 s and three entries, t = 0.17 falls in step 3, which wraps to entry
        // 0.
        const size_t step = size_t(std::max(0.0, t) / voice.arpeggio_step) % voice.arpeggio.size();
        semis += voice.arpeggio[step];
    }
    if (voice.vibrato_depth != 0 && t > voice.vibrato_delay) {
        semis += voice.vibrato_depth *
                 std::sin(2 * std::numbers::pi * voice.vibrato_rate * (t - voice.vibrato_delay));
    }
    return semis == 0 ? base : base * std::pow(2.0, semis / 12.0);
}

std::vector<float> render_voice(const VoicePreset& voice, double base, double gate, float velocity,
                                int sample_rate) {
    const double rate = sample_rate;
    const size_t count = size_t(std::ceil(voice.envelope.end(gate) * rate));
    std::vector<float> out(count);
    // Also keeps `length` below from being 0, as the sweep divides by it.
    if (count == 0) return out;

    const bool two = voice.detune != 0;
    const double spread = two ? std::pow(2.0, voice.detune / 2400.0) : 1.0;  // half the cents each way
    Oscillator a(voice.wave, rate, voice.duty, voice.seed);
    Oscillator b(voice.wave, rate, voice.duty, voice.seed + 7919);
    Filter filter(voice.filter, rate);
    const bool sweep = voice.filter != FilterMode::none && voice.cutoff_end > 0;
    const double length = double(count) / rate;
    filter.set(voice.cutoff, voice.resonance);

    // Pitch, cutoff and level move slowly next to the sample rate: they are worked out
    // once per block of samples, the level ramping linearly across the block.
    constexpr size_t kBlock = 32;
    const float level = voice.volume * velocity;
    float second[kBlock];
    float env_start = voice.envelope.level(0, gate);
    for (size_t at = 0; at < count; at += kBlock) {
        const size_t n = std::min(kBlock, count - at);
        const double t = double(at) / rate;
        const double freq = voice_frequency(voice, base, t, gate);
        // Equal times give equal ratios: from 8000 Hz to 500 Hz the middle of the note is at 2000
        // Hz. The sweep runs over the release as well.
        if (sweep) filter.set(voice.cutoff * std::pow(double(voice.cutoff_end) / voice.cutoff, t / length), voice.resonance);
        float* block = out.data() + at;
        if (two) {
            a.fill(block, n, freq * spread);
            b.fill(second, n, freq / spread);
            for (size_t i = 0; i < n; ++i) block[i] = 0.5f * (block[i] + second[i]);
        } else {
            a.fill(block, n, freq);
        }
        filter.process(block, n);
        // Taken at the block's end and reused as the next block's start, so the level does not
        // jump between blocks.
        const float env_end = voice.envelope.level(double(at + n) / rate, gate);
        const float step = (env_end - env_start) / float(n);
        for (size_t i = 0; i < n; ++i) block[i] *= level * (env_start + step * float(i));
        env_start = env_end;
    }
    return out;
}

}  // namespace synth
