// Audio sources and clips. The runtime keeps each source's play position in step with
// unscaled game time; an audio backend mixes what the sources play.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/component.hpp"

namespace engine {

struct AudioClip {
    std::string name;
    int sample_rate = 44100;
    std::vector<float> samples;  // mono, -1..1
    float length() const { return sample_rate > 0 ? float(samples.size()) / float(sample_rate) : 0; }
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
