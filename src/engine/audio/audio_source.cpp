#include "engine/audio/audio_source.hpp"

#include <algorithm>
#include <cmath>

#include "engine/world.hpp"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::to_come(std::string name) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    c->arrival_ = std::make_shared<Arrival>();
    return c;
}

void AudioClip::wait() const {
    if (ready()) return;
    std::unique_lock lock(arrival_->mutex);
    arrival_->cv.wait(lock, [this] { return arrival_->done.load(std::memory_order_acquire); });
}

void AudioClip::arrive(const std::shared_ptr<const AudioClip>& made) {
    if (made) {
        sample_rate = made->sample_rate;
        // A clip made for this alone is taken over, not copied (it was never made const).
        if (made.use_count() == 1) samples = std::move(const_cast<AudioClip&>(*made).samples);
        else samples = made->samples;
    } else {
        samples.assign(static_cast<size_t>(sample_rate / 10), 0.0f);
    }
    std::lock_guard lock(arrival_->mutex);
    arrival_->done.store(true, std::memory_order_release);
    arrival_->cv.notify_all();
}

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
    // A clip still being made holds the source at its start in a run in real time; any
    // other run waits for it (in length()), so that it repeats exactly.
    if (!clip_->ready() && world().app().real_time()) return;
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
