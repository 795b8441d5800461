#include "engine/audio/audio_source.hpp"

#include <algorithm>
#include <cmath>

#include "engine/world.hpp"

namespace engine {

void AudioSource::set_clip(AudioClipRef clip) {
    clip_ = std::move(clip);
    playing_ = false;
    time_ = 0;
}

void AudioSource::play() {
    time_ = 0;
    paused_ = false;
    playing_ = clip_ != nullptr;
    ++play_serial_;
    if (const auto& watch = world().audio_watch()) watch(*this);
}

void AudioSource::stop() {
    playing_ = false;
    time_ = 0;
}

void AudioSource::set_time(float t) {
    const float len = clip_ ? clip_->length() : 0;
    time_ = std::clamp(t, 0.0f, len);
    ++seek_serial_;
}

void AudioSource::awake() {
    if (play_on_awake) play();
}

float AudioSource::world_unscaled_dt() const { return world().time().unscaled_delta_time(); }

void AudioSource::advance(float dt) {
    if (!playing_ || paused_ || !clip_) return;
    const float len = clip_->length();
    time_ += dt * std::max(0.0f, pitch);
    if (time_ >= len) {
        if (loop && len > 0) {
            time_ = std::fmod(time_, len);
        } else {
            playing_ = false;
            time_ = 0;
        }
    }
}

}  // namespace engine
