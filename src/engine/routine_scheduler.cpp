/*
 * Owns the coroutine frames of started routines and resumes them when their waits are over. Each
 * entry keeps a stack of nested routines, and only the innermost is resumed. start() runs a
 * routine to its first wait; after that resume_waits() picks the ready ones in start order. Ended
 * entries stay in the list, marked finished, until collect() removes them.
 */
#include "engine/routine_scheduler.hpp"

#include <algorithm>

#include "engine/component.hpp"
#include "engine/time.hpp"

namespace engine {

namespace {
constexpr double kTimeEpsilon = 1e-6;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_) destroy(*e);
}

RoutineHandle RoutineScheduler::start(Component& owner, Routine routine) {
    Routine::Handle h = routine.release();
    // An empty routine yields the handle with id 0, which no started routine has, as ids begin at
    // 1.
    if (!h) return {};
    auto entry = std::make_unique<Entry>();
    entry->id = next_id_++;
    entry->owner = &owner;
    entry->owner_life = owner.lifeline();
    entry->root = h;
    entry->stack.push_back(h);
    // The entry lives on the heap, so this reference holds even if the routine starts others and
    // entries_ reallocates.
    Entry& e = *entry;
    entries_.push_back(std::move(entry));
    advance(e);
    return RoutineHandle{e.id};
}

void RoutineScheduler::destroy(Entry& e) {
    if (e.finished && e.stack.empty()) return;
    // Handles don't free their frames by themselves. Children go before the parents that await
    // them, as in unwinding nested calls.
    for (auto it = e.stack.rbegin(); it != e.stack.rend(); ++it) it->destroy();
    e.stack.clear();
    e.finished = true;
}

void RoutineScheduler::arm(Entry& e) {
    auto& p = e.stack.back().promise();
    // Holds a frame number for frame and second waits, but a count of fixed steps for fixed-step
    // waits; ready() compares it with the matching counter.
    e.suspended_frame = time_.frame_count();
    if (p.wait == WaitKind::seconds) e.due = time_.time_precise() + p.seconds;
    if (p.wait == WaitKind::fixed_step) e.suspended_frame = fixed_steps_;
}

void RoutineScheduler::advance(Entry& e) {
    running_.push_back(e.id);
    while (!e.finished && !e.stack.empty()) {
        Routine::Handle h = e.stack.back();
        h.promise().wait = WaitKind::none;
        h.resume();
        // A routine stopped during its own resume runs on to its next suspension; only here, once
        // suspended, can its frames be destroyed.
        if (e.cancelled) {
            destroy(e);
            break;
        }
        auto& p = h.promise();
        if (p.error) {
            // Copied out because destroy() frees the promise that holds it. The exception goes to
            // the caller of start() or the resume phase; parent routines aren't resumed to catch
            // it.
            std::exception_ptr error = p.error;
            destroy(e);
            running_.pop_back();
            std::rethrow_exception(error);
        }
        if (h.done()) {
            e.stack.pop_back();
            h.destroy();
            if (e.stack.empty()) e.finished = true;
            continue;  // the parent goes on at once
        }
        if (p.wait == WaitKind::child) {
            Routine::Handle child = std::exchange(p.child, {});
            e.stack.push_back(child);
            continue;
        }
        arm(e);
        break;
    }
    running_.pop_back();
}

bool RoutineScheduler::on_call_stack(uint64_t id) const {
    return std::find(running_.begin(), running_.end(), id) != running_.end();
}

bool RoutineScheduler::ready(const Entry& e, bool fixed_phase) const {
    const auto& p = e.stack.back().promise();
    const bool later_frame = time_.frame_count() > e.suspended_frame;
    switch (p.wait) {
        case WaitKind::frame: return !fixed_phase && later_frame;
        case WaitKind::seconds:
            // Needing a later frame as well makes even a zero-second wait last one frame.
            return !fixed_phase && later_frame && time_.time_precise() + kTimeEpsilon >= e.due;
        case WaitKind::fixed_step: return fixed_phase && fixed_steps_ > e.suspended_frame;
        default: return false;
    }
}

void RoutineScheduler::resume_waits(bool fixed_phase) {
    // Counted before the checks: a wait armed at count 5 resumes in the step that makes it 6,
    // while one armed during that step records 6 and waits for 7.
    if (fixed_phase) ++fixed_steps_;
    const size_t count = entries_.size();  // routines started now already ran once
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.finished) continue;
        // Checked before resuming, since the routine's body may use its owner.
        if (!e.owner_life->alive) {
            destroy(e);
            continue;
        }
        if (ready(e, fixed_phase)) advance(e);
    }
}

void RoutineScheduler::resume_frame_waits() { resume_waits(false); }
void RoutineScheduler::resume_fixed_waits() { resume_waits(true); }

void RoutineScheduler::stop(RoutineHandle handle) {
    for (auto& e : entries_) {
        if (e->id != handle.id || e->finished) continue;
        // Destroying a coroutine that isn't suspended is undefined behaviour. running_ also covers
        // outer routines, such as one stopped by a routine it has just started.
        if (on_call_stack(e->id))
            e->cancelled = true;
        else
            destroy(*e);
    }
}

void RoutineScheduler::stop_all(const Component& owner) {
    for (auto& e : entries_) {
        if (e->owner != &owner || e->finished) continue;
        stop(RoutineHandle{e->id});
    }
}

bool RoutineScheduler::is_running(RoutineHandle handle) const {
    for (const auto& e : entries_) {
        if (e->id == handle.id) return !e->finished && !e->cancelled && e->owner_life->alive;
    }
    return false;
}

size_t RoutineScheduler::running_count() const {
    size_t n = 0;
    for (const auto& e : entries_) n += (!e->finished && !e->cancelled) ? 1 : 0;
    return n;
}

// Frees entries and shifts the rest, so it must not run while advance() or resume_waits() is
// working on them.
void RoutineScheduler::collect() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const auto& e) { return e->finished; }),
                   entries_.end());
}

}  // namespace engine
