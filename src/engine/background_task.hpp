// Work done beside the frame loop, on a thread of its own, so that a long computation
// (a search through a level's moves) never stalls a frame. The work gets a stop flag it
// should look at now and then; the owner polls ready() each frame, or waits with take().
// Destroying a task asks its work to stop and waits for it.
//
// Whatever the work touches must be its own or never written: class-wide state of the
// game is per thread, so a task may build and play worlds of its own.
//
// When frames are stepped rather than timed (Application::real_time() is false: headless
// runs and tests), a caller that must stay reproducible takes the result at a fixed frame
// instead of whenever it happens to be ready.
#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

namespace engine {

template <class R>
class BackgroundTask {
public:
    using Work = std::function<R(const std::atomic<bool>& stop)>;

    BackgroundTask() = default;
    explicit BackgroundTask(Work work) : state_(std::make_unique<State>()) {
        State* s = state_.get();
        s->thread = std::thread([s, work = std::move(work)] {
            try {
                s->result.emplace(work(s->stop));
            } catch (...) {
                s->failure = std::current_exception();
            }
            s->done.store(true, std::memory_order_release);
        });
    }
    BackgroundTask(BackgroundTask&&) noexcept = default;
    BackgroundTask& operator=(BackgroundTask&& other) noexcept {
        if (this != &other) {
            finish();
            state_ = std::move(other.state_);
        }
        return *this;
    }
    ~BackgroundTask() { finish(); }

    // A task was started and its result not yet taken.
    bool running() const { return state_ != nullptr; }
    // The work has ended; take() will not wait.
    bool ready() const { return state_ && state_->done.load(std::memory_order_acquire); }
    // Asks the work to stop; its result, if taken, is whatever it gave up with.
    void cancel() {
        if (state_) state_->stop.store(true, std::memory_order_relaxed);
    }
    // Waits for the work to end and gives its result (rethrowing what it threw); the
    // task is empty afterwards.
    R take() {
        std::unique_ptr<State> s = std::move(state_);
        s->thread.join();
        if (s->failure) std::rethrow_exception(s->failure);
        return std::move(*s->result);
    }

private:
    struct State {
        std::atomic<bool> stop{false};
        std::atomic<bool> done{false};
        std::optional<R> result;
        std::exception_ptr failure;
        std::thread thread;
    };
    void finish() {
        if (!state_) return;
        cancel();
        state_->thread.join();
        state_.reset();
    }
    std::unique_ptr<State> state_;
};

}  // namespace engine
