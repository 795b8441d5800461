// Timed routines and calls by name, at 60 frames per second.
#include <gtest/gtest.h>

#include <vector>

#include "engine/world.hpp"

using namespace engine;

namespace {

constexpr float kFrame = World::kHeadlessFrame;

// Notes the frame at which each step of its routines happens.
struct Clock : Component {
    std::vector<std::pair<std::string, int64_t>> marks;
    void mark(const std::string& what) { marks.emplace_back(what, world().time().frame_count()); }
    // Gives the frame of the first mark with this text, even if it was noted several times, or -1
    // if it never was. Frame 0 is a real answer: it means before the first step.
    int64_t frame_of(const std::string& what) const {
        for (auto& [w, f] : marks)
            if (w == what) return f;
        return -1;
    }

    Routine waits(float seconds) {
        mark("begin");
        co_await wait_seconds(seconds);
        mark("after wait");
        co_await next_frame();
        mark("after frame");
    }
    Routine child() {
        co_await wait_seconds(0.1f);
        mark("child done");
    }
    Routine parent() {
        mark("parent begin");
        // Awaiting another routine holds this one until that one has ended, its own waits
        // included.
        co_await child();
        mark("parent after child");
    }
    Routine forever() {
        for (;;) {
            mark("tick");
            co_await next_frame();
        }
    }
    Routine fixed() {
        co_await wait_fixed_step();
        mark("fixed");
    }
};

Clock& make_clock(World& w) { return w.create_object("clock").add_component<Clock>(); }

void run(World& w, int frames) {
    for (int i = 0; i < frames; ++i) w.step(kFrame);
}

}  // namespace

TEST(Routines, WaitSecondsResumesInTheFrameTheTimeIsReached) {
    World w;
    Clock& c = make_clock(w);
    c.start_routine(c.waits(0.5f));
    EXPECT_EQ(c.frame_of("begin"), 0) << "runs at once up to its first wait";
    run(w, 40);
    // 0.5 s is 30 frames of 1/60 s. The wait for the next frame then adds exactly one.
    EXPECT_EQ(c.frame_of("after wait"), 30);
    EXPECT_EQ(c.frame_of("after frame"), 31);
}

TEST(Routines, ZeroSecondsStillWaitsOneFrame) {
    World w;
    Clock& c = make_clock(w);
    // One step first, so the routine begins in frame 1. A wait of zero seconds must not carry on
    // at once, so it resumes in frame 2.
    w.step(kFrame);
    c.start_routine(c.waits(0.0f));
    w.step(kFrame);
    EXPECT_EQ(c.frame_of("after wait"), 2);
}

TEST(Routines, ScaledTimeStretchesWaits) {
    World w;
    Clock& c = make_clock(w);
    // At half speed a frame adds only 1/120 s of game time, so 0.5 s takes 60 frames.
    w.time().set_time_scale(0.5f);
    c.start_routine(c.waits(0.5f));
    run(w, 70);
    EXPECT_EQ(c.frame_of("after wait"), 60);
}

TEST(Routines, ChildRoutineRunsToItsEndFirst) {
    World w;
    Clock& c = make_clock(w);
    c.start_routine(c.parent());
    run(w, 10);
    // 0.1 s is 6 frames of 1/60 s.
    EXPECT_EQ(c.frame_of("child done"), 6);
    EXPECT_EQ(c.frame_of("parent after child"), 6) << "the parent goes on in the same frame";
}

TEST(Routines, StopOneStopAllAndStopWithTheObject) {
    World w;
    Clock& c = make_clock(w);
    RoutineHandle a = c.start_routine(c.forever());
    c.start_routine(c.forever());
    EXPECT_TRUE(w.routines().is_running(a));
    run(w, 2);
    c.stop_routine(a);
    EXPECT_FALSE(a) << "stop_routine forgets the handle";
    run(w, 2);
    // Each routine ticks once when started, which makes 2. Two frames with both running add 4, and
    // two frames with only the second add 2, so 8 in all.
    EXPECT_EQ(std::count_if(c.marks.begin(), c.marks.end(), [](auto& m) { return m.first == "tick"; }), 2 + 2 * 2 + 2);
    c.stop_all_routines();
    const size_t ticks = c.marks.size();
    run(w, 2);
    EXPECT_EQ(c.marks.size(), ticks);

    c.start_routine(c.forever());
    c.game_object().set_active(false);
    run(w, 2);
    // The one extra mark is the tick made at once by start_routine, before the object was
    // deactivated.
    EXPECT_EQ(c.marks.size(), ticks + 1) << "deactivating the object ends its routines";
    EXPECT_EQ(w.routines().running_count(), 0u);
}

TEST(Routines, ARoutineMayStopItself) {
    World w;
    struct SelfStopper : Component {
        int steps = 0;
        Routine run() {
            for (;;) {
                // The call is made from inside the running routine, which still goes on to its
                // next co_await. The routine must therefore stay alive until it suspends there,
                // and is then not resumed. Steps 1, 2 and 3 fall at the start and in frames 1 and
                // 2.
                if (++steps == 3) stop_all_routines();
                co_await next_frame();
            }
        }
    };
    auto& s = w.create_object().add_component<SelfStopper>();
    s.start_routine(s.run());
    run(w, 6);
    EXPECT_EQ(s.steps, 3);
}

TEST(Routines, DestroyedOwnerEndsItsRoutines) {
    World w;
    Clock& c = make_clock(w);
    c.start_routine(c.forever());
    // The destroy acts at the end of the first frame. The routine never ends by itself, so a count
    // of zero can only come from its owner going.
    w.destroy(c.game_object());
    run(w, 3);
    EXPECT_EQ(w.routines().running_count(), 0u);
}

TEST(Routines, FixedStepWaitResumesAtTheNextFixedStep) {
    World w;  // fixed step 0.02 s: the first falls in frame 2 (0.0333 s)
    Clock& c = make_clock(w);
    c.start_routine(c.fixed());
    run(w, 3);
    // Frame 1 reaches 0.0167 s, short of the 0.02 s step; frame 2 passes it.
    EXPECT_EQ(c.frame_of("fixed"), 2);
}

TEST(Invoke, CallsByNameRunAfterTheirDelayAndCanBeCancelled) {
    World w;
    Clock& c = make_clock(w);
    // The name is only a key for is_invoking and cancel_invoke. What runs is the function passed
    // in, and the component has no method of that name.
    c.invoke("SpawnResource", 0.11f, [&] { c.mark("spawn"); });
    c.invoke("Other", 0.5f, [&] { c.mark("other"); });
    EXPECT_TRUE(c.is_invoking("Other"));
    c.cancel_invoke("Other");
    EXPECT_FALSE(c.is_invoking("Other"));
    // 40 frames are about 0.67 s, past the 0.5 s of the cancelled call, so it would have shown up
    // by now.
    run(w, 40);
    EXPECT_EQ(c.frame_of("spawn"), 7) << "0.11 s is reached in frame 7 (0.1167 s)";
    EXPECT_EQ(c.frame_of("other"), -1);
}

TEST(Invoke, DropsCallsOfADestroyedComponent) {
    World w;
    Clock& c = make_clock(w);
    bool called = false;
    // The call would be due in frame 3, but its component is gone at the end of frame 1. The ten
    // frames run well past the due time.
    c.invoke("x", 0.05f, [&] { called = true; });
    w.destroy(c.game_object());
    run(w, 10);
    EXPECT_FALSE(called);
}
