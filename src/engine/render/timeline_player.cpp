/*
 * Plays clips by moving a clock and firing whatever falls in the span of time just crossed. play()
 * restarts the clock and fires the clips at zero at once; update() then passes each frame's span
 * to apply(), which looks up the track's bound object and acts on it. Signals need no bound
 * object.
 */
#include "engine/render/timeline_player.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/game_object.hpp"
#include "engine/render/animator.hpp"
#include "engine/world.hpp"

namespace engine {

namespace {
constexpr double kEps = 1e-5;
}

void TimelinePlayer::bind(const std::string& track, GameObject* object) { bindings_[track] = object; }

GameObject* TimelinePlayer::binding(const std::string& track) const {
    auto it = bindings_.find(track);
    return it == bindings_.end() ? nullptr : it->second.get();
}

void TimelinePlayer::on_enable() {
    // A player enabled again while still marked as playing carries on from its current time
    // instead of restarting.
    if (play_on_awake && !playing_) play();
}

void TimelinePlayer::play() {
    playing_ = true;
    time_ = 0;
    if (AudioSource* a = audio.get()) a->play();
    // Starting below zero puts moments at exactly 0 inside the span, which excludes its lower end.
    apply(-1, 0);
}

void TimelinePlayer::stop() { playing_ = false; }

void TimelinePlayer::update() {
    if (!playing_) return;
    const double from = time_;
    time_ += world().time().delta_time();
    apply(from, time_);
    if (time_ + kEps >= duration) playing_ = false;
}

void TimelinePlayer::apply(double from, double to) {
    // A moment belongs to the frame whose time reaches it (within float noise).
    from += kEps;
    // Both ends shift equally, so consecutive spans still meet without overlap. A clip at 0.5
    // fires when the clock reads 0.499995, and the next span begins past it.
    to += kEps;
    for (const auto& track : tracks) {
        GameObject* target = binding(track.name);
        for (const auto& clip : track.clips) {
            const bool starts_now = clip.start > from && clip.start <= to;
            switch (clip.kind) {
                case TimelineClip::Kind::activation: {
                    if (!target) break;
                    const double end = clip.start + clip.duration;
                    if (starts_now) target->set_active(true);
                    // Tested after the start, so a clip that begins and ends within one frame
                    // leaves its object inactive.
                    if (end > from && end <= to) target->set_active(false);
                    break;
                }
                case TimelineClip::Kind::animation:
                    if (starts_now && target) {
                        if (auto* an = target->get_component<Animator>()) an->play(clip.state, 0, 0);
                    }
                    break;
                case TimelineClip::Kind::signal:
                    if (starts_now && clip.signal) clip.signal();
                    break;
            }
        }
    }
}

}  // namespace engine
