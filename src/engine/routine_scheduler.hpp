// Runs the timed routines of every component in start order.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ref.hpp"
#include "engine/routine.hpp"

namespace engine {

class Component;
class Time;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();

    RoutineHandle start(Component& owner, Routine routine);
    void stop(RoutineHandle handle);
    void stop_all(const Component& owner);
    bool is_running(RoutineHandle handle) const;
    size_t running_count() const;

    // Frame phases, called by the World.
    void resume_frame_waits();
    void resume_fixed_waits();
    void collect();

private:
    struct Entry {
        uint64_t id;
        Component* owner;
        std::shared_ptr<Lifeline> owner_life;
        Routine::Handle root;
        std::vector<Routine::Handle> stack;  // root first, innermost child last
        double due = 0;                     // for second waits
        int64_t suspended_frame = 0;
        bool finished = false;
        bool cancelled = false;  // stopped while on the call stack; destroyed once it yields
    };

    void advance(Entry& e);  // resumes the innermost frame until a wait or the end
    void arm(Entry& e);      // turns the innermost promise's wait into a due time
    void destroy(Entry& e);
    bool ready(const Entry& e, bool fixed_phase) const;
    void resume_waits(bool fixed_phase);
    bool on_call_stack(uint64_t id) const;

    const Time& time_;
    std::vector<std::unique_ptr<Entry>> entries_;
    uint64_t next_id_ = 1;
    int64_t fixed_steps_ = 0;
    std::vector<uint64_t> running_;  // routines being resumed, outermost first
};

}  // namespace engine
