/*
 * Plays named states by advancing a clock, testing transitions and putting the resulting frame on
 * the object's sprite renderer or image. Parameters, overrides and state changes raise a shared
 * change counter, which tells the clip lookup when its cached answer is stale. Each state change
 * goes through `enter`, which resets the clock and shows the new frame at once.
 */
#include "engine/render/animator.hpp"

#include <cmath>

#include "engine/game_object.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/ui.hpp"
#include "engine/world.hpp"

namespace engine {

const AnimatorState* AnimatorController::state(const std::string& n) const {
    for (const auto& s : states) {
        if (s.name == n) return &s;
    }
    return nullptr;
}

namespace {
// Converts whatever type was stored to the type asked for: a float 2.7 reads as the integer 2, and
// any nonzero number as true.
template <class T>
T read(const std::variant<int, float, bool>& v) {
    return std::visit([](auto x) { return static_cast<T>(x); }, v);
}
}  // namespace

int Animator::get_integer(const std::string& n) const {
    auto it = params_.find(n);
    return it == params_.end() ? 0 : read<int>(it->second);
}

float Animator::get_float(const std::string& n) const {
    auto it = params_.find(n);
    return it == params_.end() ? 0.0f : read<float>(it->second);
}

bool Animator::get_bool(const std::string& n) const {
    auto it = params_.find(n);
    return it == params_.end() ? false : read<bool>(it->second);
}

const AnimatorState* Animator::state_entry() const {
    if (!controller) return nullptr;
    // A failed lookup is cached too; `enter` clears `entry_of_` to force a new search.
    if (entry_of_ != controller) {
        entry_ = controller->state(state_);
        entry_of_ = controller;
    }
    return entry_;
}

ClipRef Animator::current_clip() const {
    if (clip_at_ == changes_ && clip_of_ == controller) return clip_;
    clip_at_ = changes_;
    clip_of_ = controller;
    // Cleared first, so that the early returns below leave "no clip" as the cached answer.
    clip_ = nullptr;
    const AnimatorState* s = state_entry();
    if (!s) return nullptr;
    ClipRef clip = s->clip;
    // The first match wins, so order matters, and a variant without conditions always matches.
    for (const auto& v : s->variants) {
        bool ok = true;
        for (const auto& c : v.conditions) ok = ok && holds(c);
        if (ok) {
            clip = v.clip;
            break;
        }
    }
    if (!clip) return nullptr;
    // Overrides go by clip name and apply once: a replacement is not looked up again.
    auto it = overrides_.find(clip->name);
    clip_ = it != overrides_.end() ? it->second : clip;
    return clip_;
}

float Animator::normalized_time() const {
    ClipRef clip = current_clip();
    return clip && clip->length > 0 ? time_ / clip->length : 0.0f;
}

void Animator::enter(const std::string& state, float normalized) {
    state_ = state;
    // The cache must be invalidated before `current_clip` is called, or the start time would be
    // scaled by the old state's clip. Starting at 0.5 in a 2-second clip sets the clock to 1
    // second.
    entry_of_ = nullptr;
    ++changes_;
    ClipRef clip = current_clip();
    time_ = clip ? normalized * clip->length : 0.0f;
    show_frame();
}

void Animator::play(const std::string& state, int, float normalized_time) {
    ++play_count_;
    enter(state, normalized_time);
}

void Animator::awake() {
    // A state already started by `play` is kept.
    if (state_.empty() && controller) enter(controller->default_state, 0);
}

bool Animator::holds(const AnimatorCondition& c) const {
    using Op = AnimatorCondition::Op;
    switch (c.op) {
        case Op::is_true: return get_bool(c.parameter);
        case Op::is_false: return !get_bool(c.parameter);
        case Op::equals: return get_integer(c.parameter) == static_cast<int>(c.value);
        case Op::not_equals: return get_integer(c.parameter) != static_cast<int>(c.value);
        case Op::greater: return get_float(c.parameter) > c.value;
        case Op::less: return get_float(c.parameter) < c.value;
        case Op::trigger: return get_trigger(c.parameter);
    }
    return false;
}

void Animator::update() {
    if (!controller) return;
    if (state_.empty()) enter(controller->default_state, 0);  // the controller came after awake
    const AnimatorState* s = state_entry();
    time_ += world().time().delta_time() * speed * (s ? s->speed : 1.0f);
    for (const auto& t : controller->transitions) {
        if (!t.from.empty() && t.from != state_) continue;
        // Without this, a from-any-state transition whose conditions stay true would restart its
        // own target every frame.
        if (t.from.empty() && t.to == state_) continue;
        // Normalized time is not wrapped for looping clips, so an exit time of 1.5 means one and a
        // half passes.
        if (t.exit_time && normalized_time() < *t.exit_time) continue;
        bool ok = true;
        for (const auto& c : t.conditions) ok = ok && holds(c);
        if (!ok) continue;
        // Only the triggers of the transition taken are consumed, and before `enter`, so the new
        // state's variants no longer see them.
        for (const auto& c : t.conditions) {
            if (c.op == AnimatorCondition::Op::trigger) reset_trigger(c.parameter);
        }
        enter(t.to, 0);
        // At most one transition is followed per update.
        return;
    }
    show_frame();
}

SpriteRef Animator::current_frame() const {
    ClipRef clip = current_clip();
    if (!clip || clip->frames.empty()) return nullptr;
    const size_t n = clip->frames.size();
    const AnimatorState* s = controller ? controller->state(state_) : nullptr;
    const float t = time_ + (s && !s->offset_parameter.empty() ? get_float(s->offset_parameter) : 0.0f);
    float u = clip->length > 0 ? t / clip->length : 0.0f;
    // Looping keeps the fraction: 1.25 passes become 0.25, which is frame 1 of 4. Otherwise the
    // value stops just below 1, holding the last frame.
    if (clip->loop) u -= std::floor(u);
    else u = std::min(u, 0.9999f);
    return clip->frames[std::min(n - 1, static_cast<size_t>(u * static_cast<float>(n)))];
}

void Animator::show_frame() {
    SpriteRef frame = current_frame();
    // Without a frame, the sprite already shown stays.
    if (!frame || !owner_live()) return;
    if (auto* r = game_object().get_component<SpriteRenderer>()) r->sprite = frame;
    else if (auto* img = game_object().get_component<Image>()) img->sprite = frame;
}

}  // namespace engine
