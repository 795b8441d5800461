/*
 * Renders each layer of a preset as one note at full velocity, sums them at their start times,
 * then adds the echo and finishes the clip.
 */
#include "synth/sound_renderer.hpp"

#include <cmath>

#include "synth/clip_finisher.hpp"
#include "synth/voice_renderer.hpp"

namespace synth {

std::vector<float> render_sound(const SoundPreset& preset, int sample_rate) {
    std::vector<float> dry;
    for (const SoundLayer& layer : preset.layers) {
        const std::vector<float> note = render_voice(layer.voice, layer.frequency, layer.gate(), 1.0f, sample_rate);
        const size_t at = size_t(std::lround(layer.start * sample_rate));
        // Layers may come in any order: the buffer grows to the furthest end, and gaps stay
        // silent.
        if (dry.size() < at + note.size()) dry.resize(at + note.size(), 0.0f);
        for (size_t i = 0; i < note.size(); ++i) dry[at + i] += note[i];
    }
    std::vector<float> out = dry;
    preset.echo.add_to(out, dry, sample_rate);
    finish_clip(out, ClipFinish{preset.peak_db, false}, sample_rate);
    return out;
}

}  // namespace synth
