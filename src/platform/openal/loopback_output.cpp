/*
 * Mixes a world's audio without a sound device, paced by game time. Each update brings the OpenAL
 * voices in line with the sources, turns the frame's duration into a sample count, renders that
 * many samples into a reused buffer and passes them to the sink. Recording plugs a WAV writer in
 * as that sink.
 */
#include "platform/openal/loopback_output.hpp"

#include <AL/al.h>
#include <AL/alext.h>

#include <cmath>

#include "engine/world.hpp"
#include "platform/openal/wav_writer.hpp"

namespace engine {

std::unique_ptr<LoopbackOutput> LoopbackOutput::open(Sink sink, std::string& error, int sample_rate) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        error = "this OpenAL cannot render sound without a device (ALC_SOFT_loopback is missing)";
        return nullptr;
    }
    auto open_device = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    void* render = reinterpret_cast<void*>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    std::unique_ptr<LoopbackOutput> out(new LoopbackOutput());
    out->al_.device = open_device ? open_device(nullptr) : nullptr;
    // The device is tested before `supported` is called with it. On this return `out` goes away,
    // and its session closes a device that did open.
    if (!out->al_.device || !supported || !render ||
        !supported(out->al_.device, sample_rate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        error = "OpenAL cannot render " + std::to_string(sample_rate) + " Hz stereo without a device";
        return nullptr;
    }
    // Key and value pairs, ended by 0. Stereo floats must match what update() allocates, kChannels
    // floats per sample frame.
    const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                            ALC_FREQUENCY, sample_rate, ALC_HRTF_SOFT, ALC_FALSE, 0};
    out->al_.context = alcCreateContext(out->al_.device, attrs);
    if (!out->al_.start()) {
        error = "OpenAL could not set up rendering without a device";
        return nullptr;
    }
    out->sink_ = std::move(sink);
    out->rate_ = sample_rate;
    out->render_ = render;
    return out;
}

size_t LoopbackOutput::frames_for(float dt) {
    // A frame of 1/60 s is 735 samples exactly; float rounding of the frame time must not
    // turn one frame in many thousand into 736.
    const double exact = double(dt) * rate_;
    const double whole = std::round(exact);
    if (std::fabs(exact - whole) < 1e-3) return size_t(whole);
    // The fraction is carried so that uneven frames add up: at 44100 Hz, steps of 0.0101 s are
    // 445.41 samples each and yield 445, 445, then 446 with 0.23 still owed.
    const double owed = exact + carry_;
    const double n = std::floor(owed);
    carry_ = owed - n;
    return size_t(n);
}

void LoopbackOutput::update(World& world) {
    // Syncing comes first so that plays and stops of this frame are heard in its own samples.
    al_.sync(world);
    const size_t frames = frames_for(world.time().unscaled_delta_time());
    if (frames == 0) return;
    buffer_.assign(frames * kChannels, 0.0f);
    reinterpret_cast<LPALCRENDERSAMPLESSOFT>(render_)(al_.device, buffer_.data(), ALCsizei(frames));
    rendered_ += int64_t(frames);
    // The sink must use or copy the samples during the call, as the next update overwrites the
    // buffer.
    if (sink_) sink_(buffer_.data(), frames);
}

namespace {

// The sink captures `this`, so the object must stay at one address; open_audio_recording keeps it
// on the heap.
class Recording : public AudioOutput {
public:
    Recording(std::unique_ptr<WavWriter> wav) : wav_(std::move(wav)) {}
    bool attach(std::string& error) {
        loopback_ = LoopbackOutput::open([this](const float* s, size_t n) { wav_->write(s, n); }, error);
        return loopback_ != nullptr;
    }
    void update(World& world) override { loopback_->update(world); }
    // The renderer goes first, so nothing can write to the file once it is closed. update() must
    // not be called after this, as loopback_ is then null.
    bool finish(std::string& error) override {
        loopback_.reset();
        return wav_->close(error);
    }

private:
    std::unique_ptr<WavWriter> wav_;
    std::unique_ptr<LoopbackOutput> loopback_;
};

}  // namespace

std::unique_ptr<AudioOutput> open_audio_recording(const std::filesystem::path& wav_file, std::string& error) {
    auto wav = WavWriter::create(wav_file, 44100, LoopbackOutput::kChannels, error);
    if (!wav) return nullptr;
    auto recording = std::make_unique<Recording>(std::move(wav));
    if (!recording->attach(error)) {
        // Destroys the writer before its file is removed. A failed removal is ignored, so `error`
        // keeps the reason from attach().
        recording.reset();
        std::error_code ignored;
        std::filesystem::remove(wav_file, ignored);
        return nullptr;
    }
    return recording;
}

}  // namespace engine
