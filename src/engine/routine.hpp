// Timed routines: C++20 coroutines owned by a component.
//
//   Routine Blink::run() {
//       co_await wait_seconds(0.5f);   // scaled game time, at least one frame
//       co_await next_frame();
//       co_await wait_fixed_step();
//       co_await other_routine();      // runs the other one to its end first
//   }
//
// A routine runs synchronously from start_routine() to its first suspension. Frame waits
// resume after the frame's update(); fixed-step waits at the next fixed step.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

enum class WaitKind { none, frame, seconds, fixed_step, child };

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::none;
        float seconds = 0;
        std::coroutine_handle<promise_type> child;  // a nested routine being awaited
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a routine from another one runs it as a child.
    bool await_ready() const noexcept { return !handle_; }
    void await_suspend(Handle parent) noexcept {
        parent.promise().wait = WaitKind::child;
        parent.promise().child = release();
    }
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

struct WaitRequest {
    WaitKind kind;
    float seconds = 0;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept {
        h.promise().wait = kind;
        h.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};

inline WaitRequest wait_seconds(float s) { return {WaitKind::seconds, s}; }
inline WaitRequest next_frame() { return {WaitKind::frame, 0}; }
inline WaitRequest wait_fixed_step() { return {WaitKind::fixed_step, 0}; }

// Identifies a started routine. It stays set after the routine ends; ask the
// scheduler (or the owner) whether it still runs.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
