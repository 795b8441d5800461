// Keeps one OpenAL source per engine AudioSource, following what the engine's sources do.
// The engine owns the truth (its play positions advance with unscaled game time); the
// mirror starts a voice for every new play, moves it on every seek, pauses it while the
// source is paused, inactive or at pitch 0, and silences it, without stopping, while muted.
// The OpenAL context must be current around every call.
#pragma once

#include <AL/al.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/background_jobs.hpp"
#include "engine/ref.hpp"

namespace engine {

class World;

class SourceMirror {
public:
    SourceMirror() = default;
    SourceMirror(const SourceMirror&) = delete;
    SourceMirror& operator=(const SourceMirror&) = delete;
    ~SourceMirror();

    void sync(World& world);
    size_t voice_count() const { return voices_.size(); }

private:
    struct Voice {
        std::shared_ptr<Lifeline> life;  // keeps the key unique while the voice exists
        AudioSource* source = nullptr;
        ALuint id = 0;
        AudioClipRef clip;
        uint64_t play_serial = 0;
        uint64_t seek_serial = 0;
        bool fresh = true;
        bool seen = false;
        bool attached = false;  // the clip's buffer is on the voice
        // What the voice was last set to: each is set again only when it changes (on the
        // web every call reaches the browser's audio graph).
        float gain = -1, pitch = -1;
        int looping = -1;
    };
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        ALuint id = 0;
        std::shared_ptr<std::atomic<bool>> filling;  // none: filled at once
    };
    // Clips longer than this (2 s) are handed to OpenAL in the background in a run in real time.
    static constexpr size_t kFillInBackground = 2 * 44100;

    void follow(Voice& v, float dt);
    void start(Voice& v, float offset, bool advancing);
    ALuint buffer_for(const AudioClipRef& clip);
    void release_unused_buffers();

    std::unordered_map<const Lifeline*, Voice> voices_;
    std::unordered_map<const AudioClip*, Buffer> buffers_;
    // The scene's sources, found again only when the scene has changed.
    std::vector<Ref<AudioSource>> sources_;
    std::unique_ptr<BackgroundJobs> jobs_;
    uint64_t sources_version_ = ~uint64_t(0);
    bool waits_for_clips_ = true;
    bool warned_ = false;
};

}  // namespace engine
