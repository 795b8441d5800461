#include "platform/openal/source_mirror.hpp"

#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#endif

#include <algorithm>
#include <cmath>

#include "engine/debug.hpp"
#include "engine/world.hpp"

namespace engine {

namespace {

// Positions of voice and source may differ by a frame or two; beyond this (a stalled
// window, a pitch above what the mixer allows) the voice is moved back to the source.
constexpr float kDriftTolerance = 0.1f;

}  // namespace

SourceMirror::~SourceMirror() {
    jobs_.reset();  // a fill that runs finishes first
    for (auto& [key, v] : voices_) {
        alSourceStop(v.id);
        alDeleteSources(1, &v.id);
    }
    voices_.clear();
    for (auto& [key, b] : buffers_) alDeleteBuffers(1, &b.id);
}

void SourceMirror::sync(World& world) {
    const float dt = world.time().unscaled_delta_time();
    waits_for_clips_ = !world.app().real_time();
    for (auto& [key, v] : voices_) v.seen = false;
    if (sources_version_ != world.scene_version()) {
        sources_.clear();
        for (AudioSource* s : world.find_objects_of_type<AudioSource>(true)) sources_.emplace_back(s);
        sources_version_ = world.scene_version();
    }
    for (const Ref<AudioSource>& ref : sources_) {
        AudioSource* s = ref.get();
        if (!s) continue;
        auto it = voices_.find(s->lifeline().get());
        if (it == voices_.end()) {
            Voice v;
            alGetError();
            alGenSources(1, &v.id);
            if (alGetError() != AL_NO_ERROR) {
                if (!warned_) Debug::LogWarning("audio: out of voices; some sounds stay silent");
                warned_ = true;
                continue;
            }
            // Sounds are not placed in space: every voice plays centred at full level.
            alSourcei(v.id, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(v.id, AL_POSITION, 0, 0, 0);
            alSourcef(v.id, AL_ROLLOFF_FACTOR, 0);
#ifdef AL_SOURCE_SPATIALIZE_SOFT
            if (alIsExtensionPresent("AL_SOFT_source_spatialize")) alSourcei(v.id, AL_SOURCE_SPATIALIZE_SOFT, AL_FALSE);
#endif
            v.life = s->lifeline();
            it = voices_.emplace(v.life.get(), std::move(v)).first;
        }
        it->second.source = s;
        it->second.seen = true;
        follow(it->second, dt);
    }
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        alSourceStop(it->second.id);
        alDeleteSources(1, &it->second.id);
        it = voices_.erase(it);
    }
    release_unused_buffers();
}

void SourceMirror::start(Voice& v, float offset, bool advancing) {
    alSourceStop(v.id);
    alSourceRewind(v.id);
    if (offset > 0) alSourcef(v.id, AL_SEC_OFFSET, offset);
    alSourcePlay(v.id);
    if (!advancing) alSourcePause(v.id);
}

void SourceMirror::follow(Voice& v, float dt) {
    AudioSource& s = *v.source;
    if (s.clip() != v.clip) {
        alSourceStop(v.id);
        alSourcei(v.id, AL_BUFFER, 0);
        v.clip = s.clip();
        v.attached = false;
    }
    // A clip still being made, or still being handed to OpenAL, is taken up once it is
    // ready (the engine holds its source at the start meanwhile, or the voice catches up
    // with it); a run that must repeat exactly waits for both here.
    if (v.clip && !v.attached) {
        if (!v.clip->ready()) {
            if (!waits_for_clips_) return;
            v.clip->wait();
        }
        if (!v.clip->samples.empty()) {
            const ALuint buffer = buffer_for(v.clip);
            if (!buffer) return;
            alSourcei(v.id, AL_BUFFER, ALint(buffer));
        }
        v.attached = true;
    }
    const bool new_play = s.play_serial() != v.play_serial;
    const bool new_seek = s.seek_serial() != v.seek_serial;
    const bool fresh = v.fresh;
    v.play_serial = s.play_serial();
    v.seek_serial = s.seek_serial();
    v.fresh = false;

    const float gain = s.mute ? 0.0f : std::clamp(s.volume, 0.0f, 1.0f);
    if (gain != v.gain) alSourcef(v.id, AL_GAIN, v.gain = gain);
    if (s.pitch > 0 && s.pitch != v.pitch) alSourcef(v.id, AL_PITCH, v.pitch = s.pitch);
    if (const int looping = s.loop ? AL_TRUE : AL_FALSE; looping != v.looping) alSourcei(v.id, AL_LOOPING, v.looping = looping);
    if (!v.clip || v.clip->samples.empty()) return;

    // The engine moves a source on only while it is active, enabled and pitched above 0.
    const bool advancing = s.is_active_and_enabled() && s.pitch > 0;
    ALint state = AL_INITIAL;
    alGetSourcei(v.id, AL_SOURCE_STATE, &state);

    if (s.is_playing() || s.is_paused()) {
        const bool running = s.is_playing() && advancing;
        if (new_play || fresh) {
            // A play in this frame starts at the clip's start; a seek after it, or a voice
            // made for a source that was already playing, starts where the source is.
            start(v, (fresh || new_seek) ? s.time() : 0.0f, running);
            return;
        }
        if (new_seek) alSourcef(v.id, AL_SEC_OFFSET, s.time());
        if (running && state == AL_PAUSED) {
            alSourcePlay(v.id);
        } else if (!running && state == AL_PLAYING) {
            alSourcePause(v.id);
        } else if (running && state == AL_PLAYING && !new_seek) {
            float at = 0;
            alGetSourcef(v.id, AL_SEC_OFFSET, &at);
            const float len = v.clip->length();
            float diff = s.time() - at;
            if (s.loop && len > 0) diff -= len * std::round(diff / len);
            if (std::fabs(diff) > kDriftTolerance + 2 * dt * s.pitch) alSourcef(v.id, AL_SEC_OFFSET, s.time());
        }
        // A voice that ran out a moment before its source stays stopped.
        return;
    }

    // The source is stopped.
    if (state != AL_PLAYING && state != AL_PAUSED) return;
    if (state == AL_PLAYING && !s.loop && !new_play && advancing) {
        // The source reached its end up to a frame or two before the voice: let the voice
        // play its last samples instead of cutting them.
        float at = 0;
        alGetSourcef(v.id, AL_SEC_OFFSET, &at);
        if (v.clip->length() - at <= 2 * dt * s.pitch + 0.001f) return;
    }
    alSourceStop(v.id);
}

ALuint SourceMirror::buffer_for(const AudioClipRef& clip) {
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end() && it->second.clip.lock() == clip) {
        const Buffer& b = it->second;
        return !b.filling || b.filling->load(std::memory_order_acquire) ? b.id : 0;
    }
    if (it != buffers_.end()) {
        // The clip it was made for is gone and another took its address; the old buffer's
        // fill has finished (a fill keeps its clip alive).
        alDeleteBuffers(1, &it->second.id);
        buffers_.erase(it);
    }
    Buffer b;
    b.clip = clip;
    alGenBuffers(1, &b.id);
    const auto fill = [id = b.id, clip] {
        const std::vector<int16_t>& pcm = clip->samples.steps();
        alBufferData(id, AL_FORMAT_MONO16, pcm.data(), ALsizei(pcm.size() * sizeof(int16_t)), clip->sample_rate);
    };
    // Handing OpenAL a piece of music takes milliseconds: a run in real time does it in
    // the background.
    if (!waits_for_clips_ && clip->samples.size() > kFillInBackground) {
        b.filling = std::make_shared<std::atomic<bool>>(false);
        if (!jobs_) jobs_ = std::make_unique<BackgroundJobs>();
        jobs_->post([fill, filling = b.filling](bool run) {
            if (run) fill();
            filling->store(true, std::memory_order_release);
        });
        buffers_[clip.get()] = b;
        return 0;
    }
    fill();
    buffers_[clip.get()] = b;
    return b.id;
}

void SourceMirror::release_unused_buffers() {
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        const bool filled = !it->second.filling || it->second.filling->load(std::memory_order_acquire);
        if (it->second.clip.expired() && filled) {
            alDeleteBuffers(1, &it->second.id);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
