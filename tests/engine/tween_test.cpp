// The tweening library: timing of tweens and sequences, loops, kills, eases, shakes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/world.hpp"

using namespace engine;

namespace {

// The frame counts below take a step as 1/60 s, so a tween of 0.2 s lasts 12 frames.
constexpr float kFrame = World::kHeadlessFrame;

// Gives each test a new world with one object at hand. The world is declared first because the
// object and the tween manager are references obtained from it, and members are initialised in
// declaration order.
struct TweenFixture : ::testing::Test {
    World w;
    GameObject& obj = w.create_object("obj");
    TweenManager& tw = w.tweens();
    // Callback names with the frame they fired in, in firing order.
    std::vector<std::pair<std::string, int64_t>> events;

    // Makes a callback that records its name when it fires, not when it is made. The name is
    // captured by value, so the callback can outlive the argument, but it also holds the fixture's
    // address.
    std::function<void()> note(std::string what) {
        return [this, what] { events.emplace_back(what, w.time().frame_count()); };
    }
    // Finds the first firing only, so a callback that repeats needs a walk through the events; -1
    // means it has not fired.
    int64_t frame_of(const std::string& what) const {
        for (auto& [e, f] : events)
            if (e == what) return f;
        return -1;
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) w.step(kFrame);
    }
    float x() const { return obj.transform().position().x; }
};

}  // namespace

TEST_F(TweenFixture, ATweenReachesItsEndInTheFrameItsDurationIsPlayed) {
    tw.move_x(obj, 1.0f, 0.2f).set_ease(Ease::Linear).on_complete(note("done"));
    // Half of the 12 frames, so the linear tween stands at 0.5.
    run(6);
    EXPECT_NEAR(x(), 0.5f, 1e-4);
    run(6);
    EXPECT_FLOAT_EQ(x(), 1.0f);
    // Completion is reported in the same frame that reaches the end value, not one later.
    EXPECT_EQ(frame_of("done"), 12);
}

TEST_F(TweenFixture, DefaultEaseIsOutQuadAndDelayDefersTheStartValue) {
    obj.transform().set_position({0, 0, 0});
    tw.move_x(obj, 2.0f, 1.0f).set_delay(0.5f);
    // 15 frames are 0.25 s, half of the delay.
    run(15);
    obj.transform().set_position({1, 0, 0});  // moved during the delay: the tween starts from here
    // The first 15 frames use up the delay, the next 30 play half of the one-second tween. From 1
    // to 2 at 0.75 gives 1.75; a start value taken at creation would give 1.5.
    run(15 + 30);
    EXPECT_NEAR(x(), 1 + 1 * (1 - 0.25f), 1e-3) << "out-quad at half time is 0.75";
}

TEST_F(TweenFixture, RelativeTweensAddToWhereTheyStart) {
    obj.transform().set_local_position({0, 1, 0});
    auto seq = tw.sequence();
    // The rise lasts 2.4 frames, so no step lands on its peak. Frame 3 is already 0.01 s into the
    // fall, which the slow start of InSine keeps within the tolerance of 1.15.
    seq.append(tw.move_local_y(obj, 0.15f, 0.04f).set_relative().set_ease(Ease::OutSine));
    // Relative to where the rise ended, 1.15, not to where the sequence began; that is why it
    // lands on 1.0 again.
    seq.append(tw.move_local_y(obj, -0.15f, 0.24f).set_relative().set_ease(Ease::InSine));
    float top = 0;
    // 20 frames are 0.33 s, enough for the 0.28 s of both tweens.
    for (int f = 0; f < 20; ++f) {
        w.step(kFrame);
        top = std::max(top, obj.transform().local_position().y);
    }
    EXPECT_NEAR(top, 1.15f, 1e-3) << "the hop reaches 0.15 above where it began";
    EXPECT_NEAR(obj.transform().local_position().y, 1.0f, 1e-4) << "and comes back down by as much";
}

TEST_F(TweenFixture, SequenceTimingWithIntervalsInsertsJoinsAndCallbacks) {
    auto seq = tw.sequence();
    seq.append_interval(0.5f);                                   // 0.0 - 0.5
    seq.append_callback(note("after interval"));                 // at 0.5
    seq.append(tw.move_x(obj, 1, 0.5f).set_ease(Ease::Linear));  // 0.5 - 1.0
    seq.join(tw.scale(obj, 2, 0.25f));                           // 0.5 - 0.75
    seq.insert(2.0f, tw.move_y(obj, 3, 0.1f));                   // 2.0 - 2.1, extends the sequence
    seq.insert_callback(1.0f, note("at one"));
    seq.on_complete(note("complete"));
    // The inserted tween sets the length, 2.0 + 0.1, although the appended part ends at 1.0.
    EXPECT_FLOAT_EQ(seq.duration(), 2.1f);
    // Stops at about 1.17 s: the appended and joined tweens are over, the inserted one has not
    // begun.
    run(70);
    EXPECT_EQ(frame_of("after interval"), 30);
    EXPECT_EQ(frame_of("at one"), 60);
    EXPECT_FLOAT_EQ(x(), 1.0f);
    EXPECT_FLOAT_EQ(obj.transform().local_scale().x, 2.0f);
    run(60);
    // 2.1 s at 60 frames a second; the gap between 1.0 and 2.0 is played through as empty time.
    EXPECT_EQ(frame_of("complete"), 126);
    EXPECT_FLOAT_EQ(obj.transform().position().y, 3.0f);
}

TEST_F(TweenFixture, SequenceStartDelayRepeatsWithEveryLoopButATweensDelayDoesNot) {
    auto seq = tw.sequence();
    seq.append_callback(note("cb"));
    seq.append_interval(0.1f);
    // A loop is 0.2 s of delay and 0.1 s of interval, 18 frames. The callback sits at the start of
    // the content, so it fires at 12 and at 18 + 12 = 30.
    seq.set_delay(0.2f).set_loops(2);
    seq.on_step_complete(note("loop"));
    run(40);
    std::vector<int64_t> cbs;
    for (auto& [e, f] : events)
        if (e == "cb") cbs.push_back(f);
    EXPECT_EQ(cbs, (std::vector<int64_t>{12, 30})) << "each loop: 0.2 s delay, then the callback";

    // 40 frames have gone by, so the second half measures from here.
    const int64_t begin = w.time().frame_count();
    tw.move_x(obj, 1, 0.1f).set_delay(0.2f).set_loops(2).set_ease(Ease::Linear).on_complete(note("tw"));
    run(30);
    // 12 frames of delay and 6 + 6 of movement; a delay repeated with the loop would give 36.
    EXPECT_EQ(frame_of("tw") - begin, 24) << "0.2 s delay once, then two 0.1 s loops";
}

TEST_F(TweenFixture, PrependIntervalPushesEverythingLater) {
    auto seq = tw.sequence();
    seq.append_callback(note("first"));
    // The callback was appended at 0 and moves to 0.25 s, which is frame 15.
    seq.prepend_interval(0.25f);
    run(20);
    EXPECT_EQ(frame_of("first"), 15);
}

TEST_F(TweenFixture, NothingCanBeAddedOnceASequenceStarted) {
    auto seq = tw.sequence();
    seq.append_interval(1);
    // A single step starts the sequence and closes it to additions.
    run(1);
    seq.append_callback(note("late"));
    // Goes past the end of the one-second interval, where the late callback would have fired had
    // it been accepted.
    run(70);
    EXPECT_EQ(frame_of("late"), -1);
}

TEST_F(TweenFixture, YoyoTwiceGoesToTheEndAndBack) {
    float mix = 0;
    auto seq = tw.sequence();
    // The tween reads and writes the local through these two lambdas, which hold it by reference,
    // so it must stay in scope while the world steps.
    seq.append(tw.to([&] { return mix; }, [&](float v) { mix = v; }, 1.0f, 0.1f).set_ease(Ease::Linear));
    seq.set_loops(2, LoopType::Yoyo).on_complete(note("done"));
    run(6);
    EXPECT_FLOAT_EQ(mix, 1.0f);
    // Frame 9 is halfway through the second loop, which runs backwards from 1 to 0.
    run(3);
    EXPECT_NEAR(mix, 0.5f, 1e-4);
    run(3);
    EXPECT_FLOAT_EQ(mix, 0.0f);
    EXPECT_EQ(frame_of("done"), 12);
}

TEST_F(TweenFixture, RestartLoopsBeginAgainAndEndlessLoopsNeverComplete) {
    tw.move_x(obj, 1, 0.1f).set_ease(Ease::Linear).set_loops(3).on_step_complete(note("step"));
    // The first loop takes 6 frames, and 3 more reach the middle of the second.
    run(9);
    EXPECT_NEAR(x(), 0.5f, 1e-4) << "second half of the second loop... restarted from 0";
    // 21 frames in total cover the 18 of three loops; the last one leaves the object at the end
    // value.
    run(12);
    EXPECT_FLOAT_EQ(x(), 1.0f);

    // -1 asks for endless loops; 120 frames are 20 rounds of 6.
    Tween endless = tw.move_y(obj, 1, 0.1f).set_loops(-1);
    run(120);
    EXPECT_TRUE(endless.active());
}

TEST_F(TweenFixture, KillWithAndWithoutCompletion) {
    Tween a = tw.move_x(obj, 1, 1.0f).on_complete(note("a done"));
    run(10);
    const float mid = x();
    // A plain kill freezes the value where it is and drops the completion callback.
    a.kill();
    run(10);
    EXPECT_FLOAT_EQ(x(), mid);
    EXPECT_FALSE(a.active());
    EXPECT_EQ(frame_of("a done"), -1);

    Tween b = tw.move_x(obj, 5, 1.0f).on_complete(note("b done"));
    run(1);
    // With true the tween first jumps to its end value and runs its completion callback, here
    // after just one frame.
    b.kill(true);
    EXPECT_FLOAT_EQ(x(), 5.0f);
    EXPECT_NE(frame_of("b done"), -1);
}

TEST_F(TweenFixture, KillByIdTargetAndAllReportsHowMany) {
    GameObject& other = w.create_object("other");
    tw.move_x(obj, 1, 1).set_id("Flash");
    tw.scale(obj, 2, 1);
    tw.move_x(other, 1, 1).set_id("Flash");
    auto seq = tw.sequence();
    seq.append(tw.move_y(other, 1, 1));  // the sequence takes its first tween's target
    EXPECT_TRUE(tw.is_tweening(&obj));
    // Takes the tagged tween of each object. That leaves the scale on the first object and the
    // sequence on the other, so each of the kills by target below finds one.
    EXPECT_EQ(tw.kill("Flash"), 2);
    EXPECT_EQ(tw.kill_target(&obj), 1);
    EXPECT_FALSE(tw.is_tweening(&obj));
    EXPECT_EQ(tw.kill_target(&other), 1);
    // Two equal tweens on one target stay separate and are counted separately.
    tw.move_x(obj, 1, 1);
    tw.move_x(obj, 1, 1);
    EXPECT_EQ(tw.kill_all(), 2);
    EXPECT_EQ(tw.active_count(), 0);
}

TEST_F(TweenFixture, CompleteSkipsInternalCallbacksButRunsTheCompletionStep) {
    auto seq = tw.sequence();
    seq.append_callback(note("inner"));
    seq.append(tw.move_x(obj, 4, 1));
    seq.on_complete(note("outer"));
    // Called before any step, so the completion callback is recorded at frame 0.
    seq.complete();
    EXPECT_FLOAT_EQ(x(), 4.0f);
    EXPECT_EQ(frame_of("inner"), -1);
    EXPECT_EQ(frame_of("outer"), 0);
    EXPECT_FALSE(seq.active());
}

TEST_F(TweenFixture, TimeScaleAndUnscaledTweens) {
    float a = 0, b = 0;
    tw.to([&] { return a; }, [&](float v) { a = v; }, 1, 1).set_ease(Ease::Linear);
    tw.to([&] { return b; }, [&](float v) { b = v; }, 1, 1).set_ease(Ease::Linear).set_unscaled();
    w.time().set_time_scale(0.5f);
    // 30 frames are 0.5 s of real time: the scaled tween sees 0.25 s of it, the unscaled one the
    // full 0.5 s.
    run(30);
    EXPECT_NEAR(a, 0.25f, 1e-4);
    EXPECT_NEAR(b, 0.5f, 1e-4);
    // The manager's own scale speeds up both, the unscaled one too. In 15 frames the first gains
    // 0.25 x 0.5 x 2 = 0.25 and the second 0.25 x 2 = 0.5.
    tw.time_scale = 2;
    run(15);
    EXPECT_NEAR(a, 0.5f, 1e-4);
    EXPECT_NEAR(b, 1.0f, 1e-4);
}

TEST_F(TweenFixture, ATweenWhoseTargetIsGoneStopsQuietly) {
    GameObject& doomed = w.create_object("doomed");
    auto& sr = doomed.add_component<SpriteRenderer>();
    tw.move_x(doomed, 1, 1).on_complete(note("moved"));
    tw.fade(sr, 0, 1).on_complete(note("faded"));
    auto seq = tw.sequence();
    seq.append(tw.move_y(doomed, 1, 0.5f));
    // Targets the surviving object, so it must still play after the sequence's first tween has
    // lost its target.
    seq.append(tw.move_x(obj, 3, 0.5f).set_ease(Ease::Linear));
    run(5);
    w.destroy(doomed);
    // 75 frames in total, beyond the 60 that the one-second tweens would have needed to complete.
    run(70);
    EXPECT_EQ(frame_of("moved"), -1);
    EXPECT_EQ(frame_of("faded"), -1);
    EXPECT_FLOAT_EQ(x(), 3.0f) << "the sequence goes on for the tweens whose target lives";
}

TEST_F(TweenFixture, LinkedSequenceNeverCallsBackIntoADestroyedOwner) {
    GameObject& owner = w.create_object("owner");
    auto& comp = owner.add_component<SpriteRenderer>();
    // A delayed call animates no object, so the link is what ties its life to the owner's
    // component. It would be due at frame 30, within the 40 that are run.
    tw.delayed_call(0.5f, note("called")).set_link(comp);
    w.destroy(owner);
    run(40);
    EXPECT_EQ(frame_of("called"), -1);
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walks the enumerators by value, so a curve added between these two is covered and one placed
    // after InOutFlash is not.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutFlash); ++e) {
        const Ease ease = static_cast<Ease>(e);
        EXPECT_NEAR(evaluate_ease(ease, 0), 0, 1e-6) << e;
        EXPECT_NEAR(evaluate_ease(ease, 1), 1, 1e-6) << e;
    }
}

TEST(Ease, KnownMidpointsAndShapes) {
    EXPECT_NEAR(evaluate_ease(Ease::OutQuad, 0.5f), 0.75f, 1e-6);
    EXPECT_NEAR(evaluate_ease(Ease::InQuad, 0.5f), 0.25f, 1e-6);
    EXPECT_NEAR(evaluate_ease(Ease::InOutCubic, 0.5f), 0.5f, 1e-6);
    EXPECT_NEAR(evaluate_ease(Ease::InSine, 0.5f), 1 - std::cos(3.14159265f / 4), 1e-6);
    EXPECT_LT(evaluate_ease(Ease::InBack, 0.2f), 0) << "back curves overshoot";
    EXPECT_GT(evaluate_ease(Ease::OutElastic, 0.2f), 1) << "elastic curves overshoot";
}

TEST(Ease, FlashCurvesEndOnStartForEvenCounts) {
    // The first parameter is the number of swings between 0 and 1: an even count ends back at 0,
    // an odd one at 1.
    EXPECT_NEAR(evaluate_ease(Ease::Flash, 1, {2, 0}), 0, 1e-6);
    EXPECT_NEAR(evaluate_ease(Ease::Flash, 0.5f, {2, 0}), 1, 1e-6);
    EXPECT_NEAR(evaluate_ease(Ease::Flash, 1, {3, 0}), 1, 1e-6);
    // Two flashes put the first peak at 0.5, so a quarter of the way is halfway up.
    EXPECT_NEAR(evaluate_ease(Ease::Flash, 0.25f, {2, 0}), 0.5f, 1e-6);
    // Five flashes: swings back to 0 at 2/5 and 4/5. A period weakens the later (positive)
    // or the earlier (negative) swing; without one both go all the way back.
    auto dip = [](float at, float period) { return evaluate_ease(Ease::Flash, at, {5, period}); };
    EXPECT_NEAR(dip(0.4f, 0), 0, 1e-5);
    EXPECT_NEAR(dip(0.8f, 0), 0, 1e-5);
    EXPECT_LT(dip(0.4f, 0.8f), dip(0.8f, 0.8f)) << "the later swing is the weaker one";
    EXPECT_GT(dip(0.4f, -0.8f), dip(0.8f, -0.8f)) << "the earlier swing is the weaker one";
    // The weakening leaves the end value alone: five flashes still finish on 1.
    EXPECT_NEAR(evaluate_ease(Ease::Flash, 1, {5, 0.8f}), 1, 1e-6);
}

TEST_F(TweenFixture, ShakeFadesOutAndEndsExactlyAtItsStart) {
    obj.transform().set_position({1, 1, 0});
    tw.shake_position(obj, 1.0f, 0.2f, 20, 90, false, true);
    float early = 0, late = 0;
    for (int f = 1; f <= 60; ++f) {
        w.step(kFrame);
        const float d = Vec3::distance(obj.transform().position(), {1, 1, 0});
        // Compares the peaks of the first and the last quarter. Frame 60 is left out of the late
        // one because the shake is back at its start there.
        if (f <= 15) early = std::max(early, d);
        if (f >= 45 && f < 60) late = std::max(late, d);
        // Each of the two axes may be off by the strength, 0.2, so the diagonal bounds the
        // distance at about 0.283.
        EXPECT_LE(d, 0.2f * std::sqrt(2.0f) + 1e-4);
    }
    EXPECT_GT(early, 0.1f);
    EXPECT_LT(late, early / 2);
    // Compared exactly: the last frame restores the start without a rounding remainder.
    EXPECT_EQ(obj.transform().position(), (Vec3{1, 1, 0}));
}

TEST_F(TweenFixture, PunchSwingsToThePunchAndBackToStart) {
    obj.transform().set_local_position({0, 0, 0});
    tw.punch_position(obj, {0.5f, 0, 0}, 0.5f, 6, 1);
    float max_x = 0, min_x = 0;
    for (int f = 0; f < 30; ++f) {
        w.step(kFrame);
        max_x = std::max(max_x, x());
        min_x = std::min(min_x, x());
    }
    // The tolerance is wide because the steps may pass over the exact peak of the swing.
    EXPECT_NEAR(max_x, 0.5f, 0.08f);
    EXPECT_LT(min_x, -0.2f) << "elasticity 1 swings to the other side";
    EXPECT_EQ(obj.transform().local_position(), (Vec3{0, 0, 0}));
}
