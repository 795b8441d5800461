// Renders the world's audio in step with game time instead of the wall clock: after each
// frame exactly that frame's samples are mixed (735 at 1/60 s and 44100 Hz) and handed to
// a sink. Headless runs record with it; tests read what a player would have heard.
#pragma once

#include <AL/alc.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/openal/audio_output.hpp"
#include "platform/openal/openal_session.hpp"

namespace engine {

class LoopbackOutput : public AudioOutput {
public:
    static constexpr int kChannels = 2;
    // Interleaved stereo frames.
    using Sink = std::function<void(const float* interleaved, size_t frames)>;

    // None, with `error` set, when the renderer is not available.
    static std::unique_ptr<LoopbackOutput> open(Sink sink, std::string& error, int sample_rate = 44100);

    void update(World& world) override;
    int sample_rate() const { return rate_; }
    int64_t frames_rendered() const { return rendered_; }

private:
    LoopbackOutput() = default;
    size_t frames_for(float dt);

    OpenAlSession al_;
    Sink sink_;
    int rate_ = 44100;
    int64_t rendered_ = 0;
    double carry_ = 0;  // the part of a sample owed to the next frame
    std::vector<float> buffer_;
    void* render_ = nullptr;  // alcRenderSamplesSOFT
};

}  // namespace engine
