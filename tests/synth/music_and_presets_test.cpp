// Reading presets and pieces, the pattern notation, and rendering pieces in time.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "synth/clip_finisher.hpp"
#include "synth/pattern.hpp"
#include "synth/preset_reader.hpp"
#include "synth/score_reader.hpp"
#include "synth/score_renderer.hpp"
#include "synth/sound_renderer.hpp"

namespace synth {
namespace {

// Follows music and sounds from text to samples: patterns, sound presets and scores are parsed
// first, then rendered and finished. The readers return an empty result and fill in an error
// string when the text is wrong, so each test either checks the parsed fields or looks for a part
// of the message. Timing is checked on the rendered samples through onset(), which finds where
// sound begins after a stretch of silence. The score tests share kPiece, and their sample
// positions all follow from its tempo and patterns.
constexpr int kRate = 44100;

// The first sample at or after `from` louder than `level`.
size_t onset(const std::vector<float>& s, size_t from = 0, float level = 1e-3f) {
    for (size_t i = from; i < s.size(); ++i) {
        if (std::fabs(s[i]) > level) return i;
    }
    return s.size();
}

TEST(Pattern, ReadsNotesHoldsRestsChordsAndHits) {
    std::string error;
    const auto p = parse_pattern("C5 - - . | E4+G4 - x o\n.", error);
    ASSERT_TRUE(p) << error;
    // Four steps before the bar line, four after it and one on the next line. The bar and the line
    // break only separate steps and take no time themselves.
    EXPECT_EQ(p->steps, 9);
    ASSERT_EQ(p->notes.size(), 4u);
    EXPECT_EQ(p->notes[0].step, 0);
    // The note's own step counts too: C5 and its two holds make three steps.
    EXPECT_EQ(p->notes[0].length, 3);
    EXPECT_EQ(p->notes[0].midi, std::vector<int>{72});
    EXPECT_EQ(p->notes[1].step, 4);
    EXPECT_EQ(p->notes[1].length, 2);
    EXPECT_EQ(p->notes[1].midi, (std::vector<int>{64, 67}));
    // A hit has no pitch of its own, only a strength: 1 for x and 0.5 for o.
    EXPECT_TRUE(p->notes[2].midi.empty());
    EXPECT_FLOAT_EQ(p->notes[2].velocity, 1.0f);
    EXPECT_FLOAT_EQ(p->notes[3].velocity, 0.5f);
    EXPECT_EQ(p->notes[3].step, 7);
}

TEST(Pattern, RefusesWhatIsNoStep) {
    struct Case {
        const char* text;
        const char* says;
    } cases[] = {
        {"- C4", "step 1: '-' holds a note"},
        {"C4 . -", "step 3: '-' holds a note"},
        {"C4 H4", "step 2: 'H4' is not a note"},
        {"C4+ .", "step 1: 'C4+' is not a note"},
        {" | ", "no steps"},
    };
    // Steps in messages count from 1, although the parsed notes count from 0. A hold needs a
    // sounding note or another hold just before it, so it is refused at the start and after a
    // rest.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parse_pattern(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(PresetReader, ReadsLayersAndTheirSettings) {
    std::string error;
    const auto p = read_sound_preset(R"(
peak_db = -9
echo_delay = 0.1
echo_mix = 0.5
[[layer]]
wave = "square"
duty = 0.25
note = "A4"
slide_to = "A5"
attack = 0.01
hold = 0.2
[[layer]]
wave = "noise"
freq = 44100
start = 0.05
filter = "lowpass"
cutoff = 800
)",
                                     "x.toml", error);
    ASSERT_TRUE(p) << error;
    EXPECT_FLOAT_EQ(p->peak_db, -9);
    EXPECT_DOUBLE_EQ(p->echo.delay, 0.1);
    ASSERT_EQ(p->layers.size(), 2u);
    EXPECT_EQ(p->layers[0].voice.wave, Waveform::square);
    EXPECT_NEAR(p->layers[0].frequency, 440, 1e-9);
    // From A4 to A5 is one octave, which the reader turns into a slide of 12 semitones.
    EXPECT_NEAR(p->layers[0].voice.slide, 12, 1e-5);
    // The gate is the time until the note is let go, so the release is not part of it: 0.31 s
    // here.
    EXPECT_NEAR(p->layers[0].gate(), 0.01 + 0.1 + 0.2, 1e-12);  // attack, default decay, hold
    EXPECT_EQ(p->layers[1].voice.filter, FilterMode::lowpass);
    EXPECT_DOUBLE_EQ(p->layers[1].start, 0.05);
    // Neither layer sets a seed, so the reader must give them different ones; two noise layers
    // with the same seed would play the same noise.
    EXPECT_NE(p->layers[0].voice.seed, p->layers[1].voice.seed);
}

TEST(PresetReader, NamesTheFileTheLineAndTheProblem) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"[[layer]]\nnote = \"C4\"\nvolum = 1\n", "x.toml:3: unknown field 'volum'"},
        {"[[layer]]\nnote = \"C4\"\nvolume = 1.5\n", "x.toml:3: 'volume' must be between 0 and 1, not 1.5"},
        {"[[layer]]\nnote = \"C4\"\nwave = \"sqare\"\n", "x.toml:3: 'wave' must be \"sine\", \"square\""},
        {"[[layer]]\nnote = \"K4\"\n", "x.toml:2: 'note' must be a note name"},
        {"[[layer]]\nwave = \"sine\"\n", "x.toml:1: a layer needs a 'note'"},
        {"[[layer]]\nnote = \"C4\"\nfreq = 100\n", "x.toml:3: a layer has either 'note' or 'freq'"},
        {"peak_db = 0\n[[layer]]\nnote = \"C4\"\n", "x.toml:1: 'peak_db' must be between -60 and -0.5"},
        {"peak_db = -6\n", "a sound needs at least one [[layer]]"},
        {"[[layer]]\nnote = \"C4\"\nhold = 9.9\n", "must end within 10 seconds"},
        {"[[layer]\n", "x.toml:1: "},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(read_sound_preset(c.text, "x.toml", error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
        // The message must stay on one line, also for the broken table header in the last case.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

// At 120 beats a minute with two steps to the beat a step lasts 0.25 s. Both sections have 8
// steps, so the order a, b, a makes 24 steps or 6 seconds. The very short attack and release of
// beep keep its starts and ends sharp enough to locate by sample.
const char* kPiece = R"(
tempo = 120
steps_per_beat = 2
order = ["a", "b", "a"]
[instrument.beep]
wave = "sine"
attack = 0.001
decay = 0
sustain = 1
release = 0.001
[instrument.tick]
wave = "square"
note = "C6"
attack = 0.001
decay = 0.01
sustain = 0
release = 0.001
[section.a]
beep = "C5 - . . E5 . . ."
tick = "x . . ."
[section.b]
beep = ". . . . . . G5 -"
)";

TEST(ScoreReader, ReadsInstrumentsSectionsAndOrder) {
    std::string error;
    const auto s = read_score(kPiece, "p.toml", error);
    ASSERT_TRUE(s) << error;
    EXPECT_DOUBLE_EQ(s->step_seconds(), 0.25);
    EXPECT_EQ(s->instruments.size(), 2u);
    ASSERT_EQ(s->sections.size(), 2u);
    EXPECT_EQ(s->order.size(), 3u);
    EXPECT_EQ(s->total_steps(), 24);
}

TEST(ScoreReader, NamesTheFileTheLineAndTheProblem) {
    const std::string base = "order = [\"a\"]\n[instrument.beep]\nwave = \"sine\"\n";
    struct Case {
        std::string text;
        const char* error;
    } cases[] = {
        {base + "[section.a]\nbop = \"C4\"\n", "p.toml:5: section 'a' plays 'bop', which is no [instrument]"},
        {base + "[section.a]\nbeep = \"C4 -- .\"\n", "p.toml:5: section 'a', part 'beep': step 2"},
        {"order = [\"z\"]\n[instrument.beep]\n[section.a]\nbeep = \"C4\"\n", "p.toml:1: 'order' names 'z'"},
        {"order = [\"a\"]\ninstrument = 3\n", "p.toml:2: a piece needs at least one [instrument.NAME]"},
        {"order = [\"a\"]\n[instrument.beep]\n[instrument.bop]\n[section.a]\nbeep = \"C4 . .\"\nbop = \"C4 .\"\n",
         "p.toml:4: in section 'a' the part of 'bop' has 2 steps, which does not divide the section's 3"},
        {base + "tempo = 3\n", "p.toml:4: unknown field 'tempo'"},
        {"tempo = 3\n" + base + "[section.a]\nbeep = \"C4\"\n", "p.toml:1: 'tempo' must be between 30 and 300"},
        {"order = [\"a\"]\n[section.a]\nbeep = \"C4\"\n", "a piece needs at least one [instrument.NAME]"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(read_score(c.text, "p.toml", error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(ScoreRenderer, NotesStartOnTheirSteps) {
    std::string error;
    const auto s = read_score(kPiece, "p.toml", error);
    ASSERT_TRUE(s) << error;
    const std::vector<float> out = render_score(*s, kRate);
    // A step is 11025 samples at this rate.
    const size_t step = kRate / 4;
    // a: C5 at step 0 (with a tick), E5 at step 4; b: G5 at step 6; a again from step 16.
    EXPECT_NEAR(double(onset(out)), 0, 2);
    // The search starts at step 3, when C5 and the tick are over, so the next sound is E5.
    EXPECT_NEAR(double(onset(out, 3 * step)), 4.0 * step, 2);
    // Section b begins at step 8 and its G5 is on its own step 6, hence step 14. E5 lasts a single
    // step and is silent again by 5.5.
    EXPECT_NEAR(double(onset(out, 5 * step + step / 2)), 14.0 * step, 2);
    // G5 is held for 90% of its two steps, then releases within a millisecond.
    EXPECT_NEAR(double(onset(out, size_t(15.9 * step))), 16.0 * step, 2);
    // C5 rings for its two steps (held for 90% of them) and then is silent.
    EXPECT_LT(std::fabs(out[size_t(2.5 * step)]), 1e-3f);
    // Two samples are added because a sine may be at zero in one of them. C5 has a period of about
    // 84 samples, so 30 samples further on it cannot be near zero again.
    EXPECT_GT(std::fabs(out[size_t(1.0 * step)]) + std::fabs(out[size_t(1.0 * step) + 30]), 1e-3f);
    // Nothing rings past the last note.
    EXPECT_LT(out.size(), size_t(22 * step));
}

TEST(ScoreRenderer, ShorterPatternsRepeatAcrossTheSection) {
    std::string error;
    const auto s = read_score(kPiece, "p.toml", error);
    ASSERT_TRUE(s) << error;
    // The tick has four steps in an eight-step section: it plays on steps 0 and 4.
    const auto& a = s->sections[0];
    // The longest part sets the length of the section: 8 steps from beep, with the 4 steps of tick
    // played twice.
    EXPECT_EQ(a.steps, 8);
    const std::vector<float> out = render_score(*s, kRate);
    const size_t step = kRate / 4;
    // Between E5's end and step 4 only silence; the tick and E5 both start at step 4.
    EXPECT_NEAR(double(onset(out, size_t(2.5 * step))), 4.0 * step, 2);
}

TEST(ScoreRenderer, LoopingPiecesAreExactlyTheirLengthWithTheTailAtTheStart) {
    std::string error;
    // The loop setting goes in front because a line after kPiece would belong to its last section.
    auto s = read_score(std::string("loop = true\n") + kPiece, "p.toml", error);
    ASSERT_TRUE(s) << error;
    // The last E5 starts at step 20 and is let go at 5.225 s; with a release of one second it
    // rings until 6.225 s, past the piece's 6 seconds. That part must be added to the start, not
    // make the clip longer.
    s->instruments[0].voice.envelope.release = 1.0;  // rings past the end into the start
    const std::vector<float> out = render_score(*s, kRate);
    EXPECT_EQ(out.size(), size_t(24 * kRate / 4));
    // The last section's C5 rings on over the loop point: the first samples are not all silent.
    float start = 0;
    for (size_t i = 1; i < 200; ++i) start = std::max(start, std::fabs(out[i]));
    EXPECT_GT(start, 1e-3f);
}

TEST(ClipFinisher, SetsThePeakTrimsSilenceAndEndsAtZero) {
    // A burst of tone that fades in and out, then a long silence.
    std::vector<float> s(20000, 0.0f);
    // The window rises from zero to one and falls back to zero over the 5000 samples, so the burst
    // has soft ends and a peak of about 0.1.
    for (size_t i = 0; i < 5000; ++i) {
        const double window = 0.5 - 0.5 * std::cos(2 * 3.141592653589793 * double(i) / 5000);
        s[i] = float(0.1 * window * std::sin(double(i) * 0.05));
    }
    finish_clip(s, ClipFinish{-6, false}, kRate);
    EXPECT_NEAR(peak_level(s), std::pow(10.0f, -6.0f / 20), 1e-4);
    EXPECT_GT(s.size(), 4500u);
    // The 15000 silent samples must go, but the quiet ends of the burst may cost or leave up to
    // 500.
    EXPECT_LT(s.size(), 5500u);
    EXPECT_NEAR(s.back(), 0.0f, 1e-3);
}

TEST(ClipFinisher, LoopsKeepTheirLength) {
    std::vector<float> s(1000, 0.0f);
    s[10] = 2;
    finish_clip(s, ClipFinish{-3, true}, kRate);
    EXPECT_EQ(s.size(), 1000u);
    // The single sample of 2 is brought down to -3 dB, about 0.708. The silence around it stays,
    // because trimming a loop would change its timing.
    EXPECT_NEAR(s[10], std::pow(10.0f, -3.0f / 20), 1e-5);
}

TEST(SoundRenderer, LayersStartAtTheirTimes) {
    std::string error;
    const auto p = read_sound_preset(R"(
[[layer]]
note = "C5"
decay = 0.05
sustain = 0
release = 0.001
[[layer]]
note = "G5"
start = 0.2
decay = 0.05
sustain = 0
release = 0.001
)",
                                     "x.toml", error);
    ASSERT_TRUE(p) << error;
    const std::vector<float> out = render_sound(*p, kRate);
    // The search begins at 0.1 s, after the first layer has died away, so it finds the second one.
    EXPECT_NEAR(double(onset(out, size_t(0.1 * kRate))), 0.2 * kRate, 3);
    EXPECT_NEAR(double(out.size()), 0.2 * kRate + 0.056 * kRate, 0.01 * kRate);
}

}  // namespace
}  // namespace synth
