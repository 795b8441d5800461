// The internals of tweens: one timeline node per tween or sequence.
//
// A root node is owned by the TweenManager; a node appended to a sequence is owned by
// that sequence and advanced through it. Game code holds Tween and Sequence handles
// (tween.hpp), which read as inactive once the node is killed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.hpp"
#include "engine/random.hpp"
#include "engine/ref.hpp"
#include "engine/tween/ease.hpp"

namespace engine {

enum class LoopType { Restart, Yoyo };

class TweenNode {
public:
    virtual ~TweenNode() = default;

    // ---- settings ----
    std::string id;
    const void* target = nullptr;                    // identity for kill and complete by target
    std::vector<std::shared_ptr<Lifeline>> links;    // the node stops quietly once one is gone
    float delay = 0;                                 // before the first loop (sequences: every loop)
    int loops = 1;                                   // -1: endless
    LoopType loop_type = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    EaseParams ease_params;
    bool unscaled = false;                           // advances by unscaled time
    std::function<void()> on_start, on_update, on_step_complete, on_complete, on_kill;

    // ---- state ----
    bool killed = false;
    bool completed = false;
    bool playing = true;
    bool nested = false;

    virtual double loop_duration() const = 0;
    virtual bool is_sequence() const { return false; }
    // One loop's duration plus the delay, times the loops; infinite for endless loops.
    double full_duration() const;
    double nested_span() const;  // the time a nested node occupies in its sequence
    bool links_alive() const;
    double elapsed() const { return position_; }

    // Root advance by dt seconds; fires callbacks; marks the node killed when it ends.
    void advance(double dt);
    // Jumps to the end (of the current loop for endless loops) and completes.
    void complete(bool with_callbacks);
    void kill(bool complete_first);
    // Sequence-driven: place this nested node at time t of its span.
    void goto_nested(double t, bool forward, bool callbacks);

protected:
    virtual void startup() {}
    // Applies the state at time t of one loop (0..loop_duration), travelling forward or
    // backward in time; sequences fire their callbacks only when asked.
    virtual void apply(double t, bool forward, bool callbacks) = 0;
    // Brings a sequence's children back to their starting state (restart loops).
    virtual void rewind() {}

    bool started_ = false;

private:
    void goto_position(double pos, bool callbacks);
    void finish();

    double position_ = 0;   // time since the delay ended, across loops
    double delay_elapsed_ = 0;
    int loop_index_ = 0;
    bool announced_ = false;  // on_start delivered
};

template <class T>
class ValueTweener : public TweenNode {
public:
    ValueTweener(std::function<T()> get, std::function<void(T)> set, T end, float duration)
        : get_(std::move(get)), set_(std::move(set)), end_(end), duration_(duration) {}

    double loop_duration() const override { return duration_; }
    bool relative = false;  // the end value is an offset from the start
    bool from = false;      // tween from the given value to the current one

protected:
    void startup() override {
        start_ = get_();
        if (relative) end_ = start_ + end_;
        if (from) std::swap(start_, end_);
    }
    void apply(double t, bool, bool) override {
        const float p = duration_ > 0 ? evaluate_ease(ease, static_cast<float>(t / duration_), ease_params) : 1.0f;
        set_(lerp(start_, end_, p));
    }

private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T start_{}, end_;
    float duration_;
};

// A tween through offsets from the starting value: shakes and punches. The offsets and
// their times are drawn when the tween starts; the last offset is always zero.
class OffsetPathTweener : public TweenNode {
public:
    struct Point {
        Vec3 offset;
        float time;  // 0..1, increasing; the first point starts at time 0 from offset 0
    };
    using Generator = std::function<std::vector<Point>(Random&)>;

    OffsetPathTweener(std::function<Vec3()> get, std::function<void(Vec3)> set, float duration,
                      Generator generator, Random& random, bool snapping)
        : get_(std::move(get)), set_(std::move(set)), duration_(duration),
          generator_(std::move(generator)), random_(random), snapping_(snapping) {
        ease = Ease::Linear;
    }
    double loop_duration() const override { return duration_; }

protected:
    void startup() override;
    void apply(double t, bool, bool) override;

private:
    std::function<Vec3()> get_;
    std::function<void(Vec3)> set_;
    float duration_;
    Generator generator_;
    Random& random_;
    bool snapping_;
    Vec3 start_{};
    std::vector<Point> points_;
};

class SequenceNode : public TweenNode {
public:
    SequenceNode() { ease = Ease::Linear; }
    double loop_duration() const override { return delay + length_; }
    bool is_sequence() const override { return true; }
    bool locked() const { return started_; }

    void append(std::shared_ptr<TweenNode> node);
    void join(std::shared_ptr<TweenNode> node);
    void insert(float at, std::shared_ptr<TweenNode> node);
    void append_interval(float seconds);
    void prepend_interval(float seconds);
    void append_callback(std::function<void()> f);
    void insert_callback(float at, std::function<void()> f);
    // Every tween inside, this one's children and theirs.
    void for_each_nested(const std::function<void(TweenNode&)>& f) const;

protected:
    void startup() override {}
    void apply(double t, bool forward, bool callbacks) override;
    void rewind() override;

private:
    struct Item {
        double start = 0;
        std::shared_ptr<TweenNode> node;  // none for a callback
        std::function<void()> callback;
        bool applied = false;
        double applied_at = 0;
        bool fired = false;
    };
    double span(const Item& i) const { return i.node ? i.node->nested_span() : 0; }
    void add(double at, Item item);

    std::vector<Item> items_;
    double length_ = 0;
    double last_start_ = 0;
};

}  // namespace engine
