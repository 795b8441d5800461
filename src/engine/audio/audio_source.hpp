// Audio sources and clips. The runtime keeps each source's play position in step with
// unscaled game time; an audio backend mixes what the sources play.
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "engine/audio/pcm16.hpp"
#include "engine/component.hpp"

namespace engine {

// A clip is made whole, or (in a run in real time) handed out while it is still being made
// in the background: such a clip has its name at once and its samples once it is ready.
// Whatever reads the samples or the length of a clip that is not ready waits for it.
struct AudioClip {
    std::string name;
    int sample_rate = 44100;
    Pcm16 samples;  // mono

    float length() const {
        wait();
        return sample_rate > 0 ? float(samples.size()) / float(sample_rate) : 0;
    }

    // A clip whose samples are still to come, from arrive().
    static std::shared_ptr<AudioClip> to_come(std::string name);
    bool ready() const { return !arrival_ || arrival_->done.load(std::memory_order_acquire); }
    void wait() const;
    // Gives a clip to come its rate and samples (none: 0.1 s of silence) and wakes its waiters.
    void arrive(const std::shared_ptr<const AudioClip>& made);

private:
    struct Arrival {
        std::atomic<bool> done{false};
        std::mutex mutex;
        std::condition_variable cv;
    };
    std::shared_ptr<Arrival> arrival_;
};
using AudioClipRef = std::shared_ptr<const AudioClip>;

class AudioSource : public Component {
public:
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    bool play_on_awake = false;

    const AudioClipRef& clip() const { return clip_; }
    // Swapping the clip stops playback.
    void set_clip(AudioClipRef clip);

    void play();   // from the start
    void stop();
    void pause() { paused_ = true; }
    void unpause() { paused_ = false; }
    bool is_playing() const { return playing_ && !paused_; }
    bool is_paused() const { return playing_ && paused_; }
    float time() const { return time_; }  // play position, seconds
    void set_time(float t);
    // How often play() was called; a backend starts a voice for each new play.
    uint64_t play_serial() const { return play_serial_; }
    // How often set_time() was called; a backend moves its voice to time() for each new seek.
    uint64_t seek_serial() const { return seek_serial_; }

    // Advances the play position by unscaled seconds; the runtime calls it each frame.
    void advance(float dt);

protected:
    void awake() override;
    void update() override { advance(world_unscaled_dt()); }

private:
    float world_unscaled_dt() const;
    AudioClipRef clip_;
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0;
    uint64_t play_serial_ = 0;
    uint64_t seek_serial_ = 0;
};

}  // namespace engine
