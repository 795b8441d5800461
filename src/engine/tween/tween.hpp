// Handles to tweens and sequences. A handle reads as inactive once its tween has been
// killed or has completed; every call on an inactive handle does nothing.
//
//   world().tweens().move_local_y(marker, 0.15f, 0.04f).set_relative().set_ease(Ease::OutSine);
//   auto seq = world().tweens().sequence();
//   seq.append_interval(0.9f).append_callback([t] { t->Shift(x, y); }).set_link(*this);
#pragma once

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "engine/tween/ease.hpp"
#include "engine/tween/tween_node.hpp"

namespace engine {

class TweenManager;
class Tracked;

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenNode> node) : node_(node) {}

    bool active() const;
    explicit operator bool() const { return active(); }
    bool is_playing() const;
    float elapsed() const;       // seconds played since the delay ended
    float duration() const;      // one loop
    std::shared_ptr<TweenNode> node() const { return node_.lock(); }

    Tween& set_ease(Ease ease, float amount = std::numeric_limits<float>::quiet_NaN(),
                    float period = std::numeric_limits<float>::quiet_NaN());
    Tween& set_delay(float seconds);
    Tween& set_loops(int loops, LoopType type = LoopType::Restart);
    Tween& set_id(std::string id);
    Tween& set_target(const void* target);
    // The tween stops quietly once `owner` is destroyed.
    Tween& set_link(const Tracked& owner);
    Tween& set_relative(bool relative = true);
    Tween& set_from(bool from = true);
    Tween& set_unscaled(bool unscaled = true);
    Tween& on_start(std::function<void()> f);
    Tween& on_update(std::function<void()> f);
    Tween& on_step_complete(std::function<void()> f);
    Tween& on_complete(std::function<void()> f);
    Tween& on_kill(std::function<void()> f);

    void kill(bool complete = false);
    void complete();
    void pause();
    void play();

protected:
    std::weak_ptr<TweenNode> node_;
};

class Sequence : public Tween {
public:
    Sequence() = default;
    Sequence(std::shared_ptr<SequenceNode> node, TweenManager& manager) : Tween(node), manager_(&manager) {}

    // Adding to a sequence that has started playing is refused with a warning.
    Sequence& append(const Tween& tween);
    Sequence& join(const Tween& tween);
    Sequence& insert(float at, const Tween& tween);
    Sequence& append_interval(float seconds);
    Sequence& prepend_interval(float seconds);
    Sequence& append_callback(std::function<void()> f);
    Sequence& insert_callback(float at, std::function<void()> f);

    // The fluent setters, returning the sequence.
    Sequence& set_delay(float s) { Tween::set_delay(s); return *this; }
    Sequence& set_loops(int l, LoopType t = LoopType::Restart) { Tween::set_loops(l, t); return *this; }
    Sequence& set_id(std::string id) { Tween::set_id(std::move(id)); return *this; }
    Sequence& set_target(const void* t) { Tween::set_target(t); return *this; }
    Sequence& set_link(const Tracked& o) { Tween::set_link(o); return *this; }
    Sequence& set_unscaled(bool u = true) { Tween::set_unscaled(u); return *this; }
    Sequence& on_complete(std::function<void()> f) { Tween::on_complete(std::move(f)); return *this; }
    Sequence& on_update(std::function<void()> f) { Tween::on_update(std::move(f)); return *this; }

private:
    SequenceNode* open_node();
    TweenManager* manager_ = nullptr;
};

}  // namespace engine
