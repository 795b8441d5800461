/*
 * Forwards calls on tween handles to the nodes behind them. A handle holds only a weak pointer, so
 * it never keeps a tween alive, and a call on an expired one does nothing. The setters write
 * straight into the node and return the handle for chaining. Additions to a sequence first pass
 * open_node, which turns away killed or started sequences, and then adopt, which takes the child
 * tween out of the manager's root list so that the sequence can own it.
 */
#include "engine/tween/tween.hpp"

#include "engine/debug.hpp"
#include "engine/ref.hpp"
#include "engine/tween/tween_manager.hpp"

namespace engine {

bool Tween::active() const {
    auto n = node_.lock();
    return n && !n->killed;
}

bool Tween::is_playing() const {
    auto n = node_.lock();
    return n && !n->killed && n->playing;
}

// Unlike active, this does not test killed: a killed node still reports its time for as long as
// something holds it.
float Tween::elapsed() const {
    auto n = node_.lock();
    return n ? static_cast<float>(n->elapsed()) : 0.0f;
}

float Tween::duration() const {
    auto n = node_.lock();
    return n ? static_cast<float>(n->loop_duration()) : 0.0f;
}

// Holds the node alive while the arguments run as statements, then returns the handle whether or
// not there was a node. It is variadic because the comma in a statement such as {amount, period}
// would otherwise split it into two arguments. It ends in a return, so it must come last in a
// function.
#define WITH_NODE(...)             \
    if (auto n = node_.lock()) {   \
        __VA_ARGS__;               \
    }                              \
    return *this

Tween& Tween::set_ease(Ease ease, float amount, float period) { WITH_NODE(n->ease = ease; n->ease_params = {amount, period}); }
Tween& Tween::set_delay(float s) { WITH_NODE(n->delay = s); }
Tween& Tween::set_loops(int loops, LoopType t) { WITH_NODE(n->loops = loops; n->loop_type = t); }
Tween& Tween::set_id(std::string id) { WITH_NODE(n->id = std::move(id)); }
Tween& Tween::set_target(const void* target) { WITH_NODE(n->target = target); }
// Links add up: this one joins the owner link that the manager may have set at creation and does
// not replace it.
Tween& Tween::set_link(const Tracked& owner) { WITH_NODE(n->links.push_back(owner.lifeline())); }
Tween& Tween::set_unscaled(bool u) { WITH_NODE(n->unscaled = u); }
Tween& Tween::on_start(std::function<void()> f) { WITH_NODE(n->on_start = std::move(f)); }
Tween& Tween::on_update(std::function<void()> f) { WITH_NODE(n->on_update = std::move(f)); }
Tween& Tween::on_step_complete(std::function<void()> f) { WITH_NODE(n->on_step_complete = std::move(f)); }
Tween& Tween::on_complete(std::function<void()> f) { WITH_NODE(n->on_complete = std::move(f)); }
Tween& Tween::on_kill(std::function<void()> f) { WITH_NODE(n->on_kill = std::move(f)); }

namespace {
// Finds the concrete value type at run time, since relative and from are reached through
// ValueTweener<T>. A node that is none of these three, such as a sequence, is left unchanged
// without a warning; a tweener for a new value type needs its own branch.
template <class F>
void for_value_tweener(TweenNode* n, F&& f) {
    if (auto* a = dynamic_cast<ValueTweener<float>*>(n)) f(*a);
    else if (auto* b = dynamic_cast<ValueTweener<Vec3>*>(n)) f(*b);
    else if (auto* c = dynamic_cast<ValueTweener<Color>*>(n)) f(*c);
}
}  // namespace

Tween& Tween::set_relative(bool r) { WITH_NODE(for_value_tweener(n.get(), [r](auto& t) { t.relative = r; })); }
Tween& Tween::set_from(bool f) { WITH_NODE(for_value_tweener(n.get(), [f](auto& t) { t.from = f; })); }

#undef WITH_NODE

void Tween::kill(bool complete) {
    // A nested tween ignores kill and complete through its own handle, because it belongs to its
    // sequence. pause and play make no such distinction.
    if (auto n = node_.lock(); n && !n->nested) n->kill(complete);
}

void Tween::complete() {
    if (auto n = node_.lock(); n && !n->nested) n->complete(false);
}

void Tween::pause() {
    if (auto n = node_.lock()) n->playing = false;
}

void Tween::play() {
    if (auto n = node_.lock()) n->playing = true;
}

// Returns a pointer without ownership: the local shared_ptr is released on return, so the node
// lives on only through its other owners. Use the result at once and do not store it. An empty or
// killed handle gives null silently, a started sequence null with a warning.
SequenceNode* Sequence::open_node() {
    auto n = node_.lock();
    auto* s = dynamic_cast<SequenceNode*>(n.get());
    if (!s || s->killed) return nullptr;
    if (s->locked()) {
        Debug::LogWarning("Tween sequence already started: nothing can be added to it");
        return nullptr;
    }
    return s;
}

Sequence& Sequence::append(const Tween& t) {
    // The sequence is checked before the tween is adopted, so a refused tween stays in the
    // manager's root list and plays by itself. This order also means manager_ is not touched on a
    // default-constructed Sequence, where it is null.
    if (auto* s = open_node()) {
        if (auto n = manager_->adopt(t)) {
            // Nested tweens are no longer searched by target, so the sequence takes over the first
            // non-null target among its children. A target set on the sequence beforehand is kept.
            if (!s->target) s->target = n->target;
            s->append(n);
        }
    }
    return *this;
}

Sequence& Sequence::join(const Tween& t) {
    if (auto* s = open_node()) {
        if (auto n = manager_->adopt(t)) {
            if (!s->target) s->target = n->target;
            s->join(n);
        }
    }
    return *this;
}

Sequence& Sequence::insert(float at, const Tween& t) {
    if (auto* s = open_node()) {
        if (auto n = manager_->adopt(t)) {
            if (!s->target) s->target = n->target;
            s->insert(at, n);
        }
    }
    return *this;
}

Sequence& Sequence::append_interval(float seconds) {
    // Intervals and callbacks are not tweens with a handle, so there is nothing to adopt and no
    // target to take over.
    if (auto* s = open_node()) s->append_interval(seconds);
    return *this;
}

Sequence& Sequence::prepend_interval(float seconds) {
    if (auto* s = open_node()) s->prepend_interval(seconds);
    return *this;
}

Sequence& Sequence::append_callback(std::function<void()> f) {
    if (auto* s = open_node()) s->append_callback(std::move(f));
    return *this;
}

Sequence& Sequence::insert_callback(float at, std::function<void()> f) {
    if (auto* s = open_node()) s->insert_callback(at, std::move(f));
    return *this;
}

}  // namespace engine
