// The synthesiser's parts: envelopes, pitch, oscillators, noise, filters, echo, note names.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "synth/echo.hpp"
#include "synth/envelope.hpp"
#include "synth/filter.hpp"
#include "synth/noise_generator.hpp"
#include "synth/note_name.hpp"
#include "synth/oscillator.hpp"
#include "synth/voice_renderer.hpp"

namespace synth {
namespace {

// Checks the sound building blocks one at a time against values worked out by hand. Most tests
// build a part directly, or set fields on a default VoicePreset, and compare single results. Where
// a whole signal has to be judged, the three helpers below reduce it to one number: cycles() gives
// its frequency, rms() its loudness, and sine() makes a test tone. All rendering uses one rate, so
// a delay or a period given in seconds or hertz turns into a known number of samples. The tests
// share no other state and can run in any order.
constexpr int kRate = 44100;

// Upward zero crossings: the number of cycles of a periodic signal.
int cycles(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    int n = 0;
    to = std::min(to, s.size());
    for (size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0 && s[i] >= 0);
    return n;
}

// Skips the first `from` samples, so a start-up swing can be left out of the measure. `from` must
// be less than the length, because the sum is divided by the number of samples left.
double rms(const std::vector<float>& s, size_t from = 0) {
    double sum = 0;
    for (size_t i = from; i < s.size(); ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(s.size() - from));
}

std::vector<float> sine(double freq, double seconds) {
    std::vector<float> s(size_t(seconds * kRate));
    for (size_t i = 0; i < s.size(); ++i) s[i] = float(std::sin(2 * std::numbers::pi * freq * double(i) / kRate));
    return s;
}

TEST(Envelope, FollowsAttackDecaySustainRelease) {
    // In order: attack 0.1 s, decay 0.2 s, sustain level 0.5, release 0.4 s. At 0.2 s half the
    // decay has passed, so the level is halfway from 1 to 0.5, or 0.75. A note let go at 0.05 s
    // has only reached 0.5 and releases from there: at 0.15 s a quarter of the release is over,
    // leaving 0.5 * 0.75 = 0.375.
    const Envelope e{0.1, 0.2, 0.5f, 0.4};
    struct Case {
        double t, gate;
        float level;
    } cases[] = {
        {0.0, 1.0, 0.0f},    {0.05, 1.0, 0.5f},  {0.1, 1.0, 1.0f},   // attack
        {0.2, 1.0, 0.75f},   {0.3, 1.0, 0.5f},   {0.8, 1.0, 0.5f},   // decay, sustain
        {1.2, 1.0, 0.25f},   {1.4, 1.0, 0.0f},   {3.0, 1.0, 0.0f},   // release
        {0.05, 0.05, 0.5f},  {0.15, 0.05, 0.375f}, {0.45, 0.05, 0.0f}, // let go during the attack
        {-0.1, 1.0, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(e.level(c.t, c.gate), c.level, 1e-5) << "t " << c.t << " gate " << c.gate;
    }
    // The end is the held time plus the release: 1.0 + 0.4.
    EXPECT_DOUBLE_EQ(e.end(1.0), 1.4);
}

TEST(Envelope, ZeroLengthStagesJumpStraightThrough) {
    // With no attack or decay the sustain level holds from the very first instant, and with no
    // release the level is zero at the moment the note is let go.
    const Envelope e{0, 0, 0.3f, 0};
    EXPECT_FLOAT_EQ(e.level(0, 1), 0.3f);
    EXPECT_FLOAT_EQ(e.level(0.999, 1), 0.3f);
    EXPECT_FLOAT_EQ(e.level(1.0, 1), 0.0f);
}

TEST(PitchSlide, EndsAtTheSlideTargetAndStaysThere) {
    VoicePreset v;
    v.slide = 7;  // a fifth up
    v.slide_time = 0.2;
    const double base = 440, end = 440 * std::pow(2.0, 7 / 12.0);
    EXPECT_DOUBLE_EQ(voice_frequency(v, base, 0, 1), base);
    EXPECT_NEAR(voice_frequency(v, base, 0.1, 1), 440 * std::pow(2.0, 3.5 / 12.0), 1e-9);  // even in pitch
    EXPECT_NEAR(voice_frequency(v, base, 0.2, 1), end, 1e-9);
    EXPECT_NEAR(voice_frequency(v, base, 0.9, 1), end, 1e-9);

    // The rendered tone runs at the end frequency once the slide is over.
    v.envelope = Envelope{0.001, 0, 1, 0.001};
    const std::vector<float> s = render_voice(v, base, 1.0, 1, kRate);
    // The half second counted starts well after the 0.2 s slide, so only the end frequency is in
    // it: about 659.3 Hz, or 330 cycles.
    EXPECT_NEAR(cycles(s, size_t(0.4 * kRate), size_t(0.9 * kRate)), end * 0.5, 2);
}

TEST(PitchSlide, WithoutASlideTimeTakesTheWholeHeldNote) {
    VoicePreset v;
    v.slide = -12;
    // Halfway through the held half second the slide has covered 6 of its 12 semitones down, which
    // divides the frequency by the square root of two: about 282.8 Hz.
    EXPECT_NEAR(voice_frequency(v, 400, 0.25, 0.5), 400 / std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(voice_frequency(v, 400, 0.5, 0.5), 200, 1e-9);
}

TEST(Arpeggio, StepsThroughItsIntervalsInTurn) {
    VoicePreset v;
    v.arpeggio = {0, 4, 7};
    v.arpeggio_step = 0.1;
    const double expected[] = {0, 4, 7, 0, 4};
    for (int i = 0; i < 5; ++i) {
        // Each reading is taken in the middle of a step, so rounding at a step's edge cannot pick
        // the neighbour. At 0.35 s the fourth step wraps round to the first interval.
        EXPECT_NEAR(voice_frequency(v, 200, 0.1 * i + 0.05, 1), 200 * std::pow(2.0, expected[i] / 12), 1e-9) << i;
    }
}

TEST(Oscillator, EveryWaveformRunsAtItsFrequencyWithinRange) {
    for (Waveform w : {Waveform::sine, Waveform::square, Waveform::triangle, Waveform::saw}) {
        Oscillator osc(w, kRate);
        std::vector<float> s(kRate);
        osc.fill(s.data(), s.size(), 441);
        EXPECT_NEAR(cycles(s), 441, 1) << int(w);
        float lo = 0, hi = 0;
        for (float x : s) lo = std::min(lo, x), hi = std::max(hi, x);
        // The limits leave a tenth of room beyond full scale for overshoot at the edges of a
        // waveform, while the spread of 1.8 makes sure that it still fills nearly the whole range.
        EXPECT_LT(hi, 1.1f) << int(w);
        EXPECT_GT(lo, -1.1f) << int(w);
        EXPECT_GT(hi - lo, 1.8f) << int(w);
    }
}

TEST(Oscillator, SineTriangleAndSawStartFromSilence) {
    for (Waveform w : {Waveform::sine, Waveform::triangle, Waveform::saw}) {
        Oscillator osc(w, kRate);
        EXPECT_NEAR(osc.next(440), 0.0f, 1e-6) << int(w);
    }
}

TEST(Oscillator, SquareDutyCycleSetsTheHighPart) {
    Oscillator osc(Waveform::square, kRate, 0.25f);
    std::vector<float> s(kRate);
    osc.fill(s.data(), s.size(), 100);
    const auto high = std::count_if(s.begin(), s.end(), [](float x) { return x > 0; });
    EXPECT_NEAR(double(high) / kRate, 0.25, 0.01);
}

TEST(Noise, SameSeedSameNoiseOtherSeedOther) {
    NoiseGenerator a(7), b(7), c(8);
    std::vector<float> va, vb, vc;
    for (int i = 0; i < 1000; ++i) {
        va.push_back(a.next());
        vb.push_back(b.next());
        vc.push_back(c.next());
    }
    EXPECT_EQ(va, vb);
    EXPECT_NE(va, vc);
    double mean = 0;
    for (float x : va) {
        EXPECT_GE(x, -1.0f);
        EXPECT_LT(x, 1.0f);
        mean += x;
    }
    // For 1000 values spread evenly from -1 to 1 the mean strays by about 0.02, so 0.1 leaves
    // ample room. The seed is fixed, so the result does not change from run to run.
    EXPECT_NEAR(mean / 1000, 0, 0.1);
}

TEST(Noise, NoiseVoicesRenderTheSameEveryTime) {
    VoicePreset v;
    v.wave = Waveform::noise;
    v.seed = 3;
    // For noise the frequency is the rate of new values; at 44100 every sample gets its own.
    const auto first = render_voice(v, 44100, 0.1, 1, kRate);
    EXPECT_EQ(render_voice(v, 44100, 0.1, 1, kRate), first);
    v.seed = 4;
    EXPECT_NE(render_voice(v, 44100, 0.1, 1, kRate), first);
}

TEST(Noise, HoldsEachValueForItsRate) {
    Oscillator osc(Waveform::noise, kRate, 0.5f, 1);
    std::vector<float> s(4410);
    osc.fill(s.data(), s.size(), 441);  // a new value every 100 samples
    int changes = 0;
    for (size_t i = 1; i < s.size(); ++i) changes += s[i] != s[i - 1];
    EXPECT_NEAR(changes, 44, 1);
}

TEST(Filter, PassesItsBandAndCutsTheRest) {
    struct Case {
        FilterMode mode;
        double tone;
        double gain_db;  // expected, within 1.5 dB, or below it when negative and large
    } cases[] = {
        {FilterMode::lowpass, 100, 0},       {FilterMode::lowpass, 8000, -24},
        {FilterMode::highpass, 8000, 0},     {FilterMode::highpass, 100, -24},
        {FilterMode::bandpass, 1000, 0},     {FilterMode::bandpass, 8000, -12},
        {FilterMode::none, 8000, 0},
    };
    for (const Case& c : cases) {
        Filter f(c.mode, kRate);
        // Each cutoff lies between the tone to pass and the tone to cut: the low pass at 800 Hz
        // has 100 Hz three octaves below it and 8000 Hz more than three above.
        f.set(c.mode == FilterMode::lowpass ? 800 : c.mode == FilterMode::highpass ? 1200 : 1000, 0);
        std::vector<float> s = sine(c.tone, 0.5);
        // Both measures skip the first tenth of a second, where the filter is still settling, and
        // cover the same stretch of the tone.
        const double before = rms(s, kRate / 10);
        f.process(s.data(), s.size());
        const double db = 20 * std::log10(rms(s, kRate / 10) / before);
        if (c.gain_db < -6) {
            EXPECT_LT(db, c.gain_db) << int(c.mode) << " at " << c.tone << " Hz";
        } else {
            EXPECT_NEAR(db, c.gain_db, 1.5) << int(c.mode) << " at " << c.tone << " Hz";
        }
    }
}

TEST(Filter, StaysStableWhileItsCutoffSweeps) {
    Filter f(FilterMode::lowpass, kRate);
    Oscillator osc(Waveform::saw, kRate);
    float peak = 0;
    for (int block = 0; block < 2000; ++block) {
        // The cutoff climbs for 200 blocks from 20 Hz to almost 19 kHz and then drops back in one
        // jump, ten times over, so both slow and sudden changes are covered.
        f.set(20 + 19000.0 * (block % 200) / 200.0, 0.95f);
        float s[32];
        osc.fill(s, 32, 110);
        f.process(s, 32);
        for (float x : s) peak = std::max(peak, std::fabs(x));
    }
    EXPECT_TRUE(std::isfinite(peak));
    EXPECT_LT(peak, 50.0f);
}

TEST(Echo, RepeatsAtTheDelayEachQuieterByTheFeedback) {
    const Echo echo{0.01, 0.5f, 0.8f};
    std::vector<float> send(10, 0.0f);
    send[0] = 1;
    std::vector<float> out = send;
    // The output starts with only 10 samples and has to grow to hold the repeats. A delay of 0.01
    // s is 441 samples; the first repeat is scaled by the mix, 0.8, and each later one by the
    // feedback, 0.5.
    echo.add_to(out, send, kRate);
    const size_t d = 441;
    EXPECT_FLOAT_EQ(out[0], 1.0f);
    EXPECT_FLOAT_EQ(out[d], 0.8f);
    EXPECT_FLOAT_EQ(out[2 * d], 0.4f);
    EXPECT_FLOAT_EQ(out[3 * d], 0.2f);
    EXPECT_FLOAT_EQ(out[d + 1], 0.0f);
    // The tail is kept until it has fallen 60 dB (ten halvings).
    ASSERT_GE(out.size(), 10 * d + 1);
    // The tenth repeat has been through the feedback nine times: 0.8 / 512, about 0.0016.
    EXPECT_NEAR(out[10 * d], 0.8f * std::pow(0.5f, 9), 1e-7);
}

TEST(Echo, WithoutDelayOrMixLeavesTheSoundAlone) {
    std::vector<float> send = {1, 0.5f}, out = send;
    Echo{0, 0.5f, 1}.add_to(out, send, kRate);
    Echo{0.1, 0.5f, 0}.add_to(out, send, kRate);
    EXPECT_EQ(out, send);
}

TEST(NoteName, ReadsLettersAccidentalsAndOctaves) {
    struct Case {
        const char* name;
        int midi;
    } good[] = {{"C4", 60}, {"A4", 69}, {"C#5", 73}, {"Bb3", 58}, {"B3", 59}, {"Cb4", 59}, {"C-1", 0}, {"G9", 127}};
    // The octave goes with the letter and the accidental is applied afterwards, so Cb4 is one
    // below C4, the same key as B3. C-1 and G9 are the two ends of the MIDI range, 0 and 127; C10
    // would be 132 and is refused.
    for (const Case& c : good) EXPECT_EQ(midi_from_note_name(c.name), c.midi) << c.name;
    for (const char* bad : {"", "C", "H4", "c4", "C10", "C#", "E4x", "4C", "C##4"}) {
        EXPECT_FALSE(midi_from_note_name(bad).has_value()) << bad;
    }
    EXPECT_DOUBLE_EQ(midi_frequency(69), 440.0);
    EXPECT_NEAR(midi_frequency(60), 261.6256, 1e-3);
}

}  // namespace
}  // namespace synth
