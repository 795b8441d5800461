/*
 * Moves tweens and sequences along their timelines and delivers their callbacks. A root node is
 * driven by advance, which spends the delay and adds each time step; a nested node is placed at an
 * absolute time by its sequence through goto_nested. Both paths meet in goto_position, which
 * splits a time into loop index and local time for apply. SequenceNode::apply calls goto_nested on
 * its children, so sequences nest to any depth. Callbacks may kill the node, so killed is tested
 * again between steps.
 */
#include "engine/tween/tween_node.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
// Summed frame steps can land just short of an end time: ten steps of 0.1 add up to slightly less
// than 1.
constexpr double kEps = 1e-6;
}

// ---- TweenNode ----------------------------------------------------------------------

double TweenNode::full_duration() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return loop_duration() * std::max(1, loops);
}

double TweenNode::nested_span() const {
    // An endless node takes the room of one loop, as a sequence needs a finite length. With delay
    // 0.5 and two loops of 1 s a tween spans 2.5; a sequence's loop duration already holds its
    // delay.
    const int l = loops < 0 ? 1 : std::max(1, loops);
    return (is_sequence() ? 0.0 : delay) + loop_duration() * l;
}

bool TweenNode::links_alive() const {
    return std::all_of(links.begin(), links.end(), [](const auto& l) { return l && l->alive; });
}

void TweenNode::finish() {
    completed = true;
    if (on_complete) on_complete();
    // on_complete may have killed the node, and then on_kill has already run.
    if (!killed) {
        killed = true;
        if (on_kill) on_kill();
    }
}

void TweenNode::advance(double dt) {
    if (killed) return;
    if (!links_alive()) {
        killed = true;  // the target is gone: stop without a word
        return;
    }
    if (!playing) return;
    // The overshoot goes to the tween: with delay 0.5 and two steps of 0.3, the second passes on
    // 0.1.
    if (!is_sequence() && delay_elapsed_ < delay) {
        delay_elapsed_ += dt;
        if (delay_elapsed_ + kEps < delay) return;
        dt = delay_elapsed_ - delay;
        delay_elapsed_ = delay;
    }
    // This comes before startup() reads the start value, so on_start can still change what the
    // tween starts from.
    if (!announced_) {
        announced_ = true;
        if (on_start) on_start();
        if (killed) return;
    }
    goto_position(position_ + dt, true);
    if (killed) return;
    if (on_update) on_update();
    if (killed) return;
    if (loops >= 0 && position_ + kEps >= full_duration()) finish();
}

void TweenNode::complete(bool with_callbacks) {
    if (killed || !links_alive()) return;
    const double d = loop_duration();
    const double end = loops < 0 ? (loop_index_ + 1) * d : full_duration();
    goto_position(end, with_callbacks);
    if (!killed) finish();
}

void TweenNode::kill(bool complete_first) {
    if (killed) return;
    // complete() ends in finish(), which runs on_kill itself. If a link is gone it does nothing,
    // and the plain kill below follows.
    if (complete_first) {
        complete(false);
        if (killed) return;
    }
    killed = true;
    if (on_kill) on_kill();
}

void TweenNode::goto_position(double pos, bool callbacks) {
    const double d = loop_duration();
    pos = std::clamp(pos, 0.0, full_duration());
    position_ = pos;
    // Start values are read on the first move, not when the tween is made, and once for all loops.
    if (!started_) {
        started_ = true;
        startup();
    }
    // A zero duration cannot be divided into loops, so the end state is applied once.
    if (d <= 0) {
        apply(0, true, callbacks);
        return;
    }
    int index = static_cast<int>(std::floor(pos / d));
    double local = pos - index * d;
    // The exact end would fall in a loop that does not exist. With 3 loops of 1 s, position 3
    // gives index 3, which becomes loop 2 at local time 1.
    if (loops >= 0 && index >= loops) {
        index = loops - 1;
        local = d;
    }
    // Each loop passed in this step is first brought to its own end: from 0.8 to 2.3 with 1 s
    // loops, loops 0 and 1 finish before 0.3 is applied.
    while (loop_index_ < index) {
        const bool fwd = !(loop_type == LoopType::Yoyo && loop_index_ % 2 == 1);
        apply(fwd ? d : 0, fwd, callbacks);
        if (on_step_complete) on_step_complete();
        ++loop_index_;
        if (loop_type == LoopType::Restart) rewind();
        if (killed) return;
    }
    const bool fwd = !(loop_type == LoopType::Yoyo && index % 2 == 1);
    // Odd yoyo loops run mirrored: with 2 s loops, position 2.5 applies time 1.5 backward.
    apply(fwd ? local : d - local, fwd, callbacks);
}

void TweenNode::goto_nested(double t, bool forward, bool callbacks) {
    if (!links_alive()) return;  // its target is gone; the rest of the sequence goes on
    double pos = is_sequence() ? t : t - delay;
    // Inside the delay a tween that has not started is left alone, so its start value is not read
    // early; a started one returns to its beginning.
    if (pos < 0) {
        if (!started_) return;
        pos = 0;
    }
    goto_position(pos, callbacks);
    // A tween inside a sequence reports its updates as a lone tween does.
    if (callbacks && on_update) on_update();
    const bool at_end = loops >= 0 && position_ + kEps >= full_duration();
    // The completed flag keeps on_complete to one call per arrival, and leaving the end clears it.
    if (forward && at_end && !completed) {
        completed = true;
        if (on_complete && callbacks) on_complete();
    } else if (!at_end) {
        completed = false;
    }
}

// ---- OffsetPathTweener --------------------------------------------------------------

void OffsetPathTweener::startup() {
    start_ = get_();
    points_ = generator_(random_);
}

void OffsetPathTweener::apply(double t, bool, bool) {
    const float p = duration_ > 0 ? evaluate_ease(ease, static_cast<float>(t / duration_), ease_params) : 1.0f;
    Vec3 offset{};
    if (p < 1 && !points_.empty()) {
        Point prev{{}, 0};
        for (const Point& pt : points_) {
            if (p <= pt.time) {
                const float span = pt.time - prev.time;
                // With points at 0.5 and 1, progress 0.75 gives u = 0.5, halfway between their
                // offsets.
                const float u = span > 0 ? (p - prev.time) / span : 1.0f;
                offset = lerp(prev.offset, pt.offset, u);
                break;
            }
            prev = pt;
        }
    }
    Vec3 v = start_ + offset;
    if (snapping_) v = {std::round(v.x), std::round(v.y), std::round(v.z)};
    if (p >= 1) v = start_;  // ends exactly where it began
    set_(v);
}

// ---- SequenceNode -------------------------------------------------------------------

void SequenceNode::add(double at, Item item) {
    item.start = at;
    const double end = at + span(item);
    items_.push_back(std::move(item));
    // The stable sort keeps items with equal starts in the order they were added, which is the
    // order apply visits them in.
    std::stable_sort(items_.begin(), items_.end(),
                     [](const Item& a, const Item& b) { return a.start < b.start; });
    length_ = std::max(length_, end);
    last_start_ = at;
}

void SequenceNode::append(std::shared_ptr<TweenNode> node) { add(length_, Item{0, std::move(node), {}}); }
void SequenceNode::join(std::shared_ptr<TweenNode> node) { add(last_start_, Item{0, std::move(node), {}}); }
void SequenceNode::insert(float at, std::shared_ptr<TweenNode> node) { add(at, Item{0, std::move(node), {}}); }

void SequenceNode::append_interval(float seconds) {
    // A join after this starts together with the interval, an append after it.
    last_start_ = length_;
    length_ += seconds;
}

void SequenceNode::prepend_interval(float seconds) {
    for (auto& i : items_) i.start += seconds;
    length_ += seconds;
    last_start_ += seconds;
}

void SequenceNode::append_callback(std::function<void()> f) { add(length_, Item{0, nullptr, std::move(f)}); }
void SequenceNode::insert_callback(float at, std::function<void()> f) { add(at, Item{0, nullptr, std::move(f)}); }

void SequenceNode::for_each_nested(const std::function<void(TweenNode&)>& f) const {
    for (const auto& i : items_) {
        if (!i.node) continue;
        f(*i.node);
        if (auto* s = dynamic_cast<SequenceNode*>(i.node.get())) s->for_each_nested(f);
    }
}

void SequenceNode::apply(double t, bool forward, bool callbacks) {
    t -= delay;  // the start delay repeats with every loop, like a leading interval
    if (forward) {
        for (size_t k = 0; k < items_.size(); ++k) {
            Item& it = items_[k];
            if (!it.node) {
                // Marked as fired even when callbacks are off, so a silent jump does not deliver
                // it later.
                if (!it.fired && t + kEps >= it.start) {
                    it.fired = true;
                    if (callbacks && it.callback) it.callback();
                    if (killed) return;
                }
                continue;
            }
            const double local = t - it.start;
            if (local < -kEps) continue;
            const double lt = std::clamp(local, 0.0, span(it));
            // The first visit may be at time 0, which equals the initial applied_at, so applied is
            // tested as well.
            if (!it.applied || lt != it.applied_at) {
                it.applied = true;
                it.applied_at = lt;
                it.node->goto_nested(lt, true, callbacks);
                if (killed) return;
            }
        }
    } else {
        // Reverse order lets the earliest tween of a shared value have the last word when time
        // runs back.
        for (size_t k = items_.size(); k-- > 0;) {
            Item& it = items_[k];
            if (!it.node || !it.applied) continue;
            const double lt = std::clamp(t - it.start, 0.0, span(it));
            if (lt != it.applied_at) {
                it.applied_at = lt;
                it.node->goto_nested(lt, false, callbacks);
                if (killed) return;
            }
        }
    }
}

void SequenceNode::rewind() {
    for (size_t k = items_.size(); k-- > 0;) {
        Item& it = items_[k];
        it.fired = false;
        if (it.node && it.applied && it.applied_at > 0) {
            it.applied_at = 0;
            it.node->goto_nested(0, false, false);
        }
    }
}

}  // namespace engine
