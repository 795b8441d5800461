// Device input (mouse, fingers, keys) to the engine's input state, as every backend
// feeds it: taps within a frame, finger ids, touch phases.
#include <gtest/gtest.h>

#include "engine/input_mapper.hpp"
#include "engine/world.hpp"

namespace {

using engine::FingerEvent;
using engine::TouchPhase;

// A world with the mapper feeding its input, in place of a real backend. `mapper` is declared
// after `world` because it is built on the world's input.
struct Mapped {
    engine::World world{engine::WorldConfig{}};
    engine::InputMapper mapper{world.input()};
    const engine::Input& in() const { return world.input(); }
    // The order matters: device events gathered since the last frame are published, the step turns
    // them into this frame's state, and then the mapper is made ready for new events. Tests send
    // events before the call and read the result after it.
    void frame() {
        mapper.publish();
        world.step(engine::World::kHeadlessFrame);
        mapper.begin_frame();
    }
};

}  // namespace

TEST(InputMapper, FingersBecomeTouchesWithPhasesAndTheFirstMovesAndPressesThePointer) {
    Mapped m;
    // Device id 77 becomes finger 0: the ids the game sees are numbered from 0, whatever the
    // device calls its fingers.
    m.mapper.finger(77, FingerEvent::down, {640, 360}, 0.5f);
    m.frame();
    ASSERT_EQ(m.in().touch_count(), 1);
    const engine::Touch t = m.in().touches()[0];
    EXPECT_EQ(t.finger_id, 0);
    EXPECT_EQ(t.phase, TouchPhase::began);
    EXPECT_FLOAT_EQ(t.position.x, 640);
    EXPECT_FLOAT_EQ(t.pressure, 0.5f);
    EXPECT_TRUE(m.in().button_down(0));

    m.mapper.finger(91, FingerEvent::down, {320, 360}, 1);
    // The first finger sent nothing in this frame, which turns its phase from began to stationary.
    m.frame();
    ASSERT_EQ(m.in().touch_count(), 2);
    EXPECT_EQ(m.in().touches()[0].phase, TouchPhase::stationary);
    EXPECT_EQ(m.in().touches()[1].finger_id, 1);
    EXPECT_FLOAT_EQ(m.in().pointer_position().x, 640) << "only the first finger moves the pointer";

    // Both events fall in one frame, and each finger gets its own phase from them.
    m.mapper.finger(77, FingerEvent::move, {960, 360}, 1);
    m.mapper.finger(91, FingerEvent::up, {320, 360}, 1);
    m.frame();
    EXPECT_EQ(m.in().touches()[0].phase, TouchPhase::moved);
    EXPECT_EQ(m.in().touches()[1].phase, TouchPhase::ended);
    EXPECT_FLOAT_EQ(m.in().pointer_position().x, 960);
    EXPECT_TRUE(m.in().button(0)) << "the second finger's lift does not release the pointer";
    m.frame();
    EXPECT_EQ(m.in().touch_count(), 1) << "an ended touch is gone the next frame";

    // A new finger takes the smallest id free on the screen, whatever its device id.
    m.mapper.finger(91, FingerEvent::down, {100, 100}, 1);
    // Finger 0 is still down and device 91 has just taken 1, free since its lift, so this one gets
    // 2.
    m.mapper.finger(12, FingerEvent::down, {200, 100}, 1);
    m.frame();
    ASSERT_EQ(m.in().touch_count(), 3);
    // The touches come here in the order of their device ids, 12, 77 and 91, so a touch's place in
    // the list isn't its finger id.
    EXPECT_EQ(m.in().touches()[0].finger_id, 2) << "device id 12";
    EXPECT_EQ(m.in().touches()[2].finger_id, 1) << "device id 91";
}

// A quick click or tap whose press and release come in one frame: the game sees the press
// in that frame and the release in the next (else buttons would never see the click).
TEST(InputMapper, APressAndReleaseInOneFrameArePressedThenReleasedInTheNext) {
    Mapped m;
    // Both events come before a single `frame()`. The release is held back for the next one, so
    // the press lasts a full frame.
    m.mapper.button(0, true, {10, 10});
    m.mapper.button(0, false, {10, 10});
    m.frame();
    EXPECT_TRUE(m.in().button_down(0));
    EXPECT_TRUE(m.in().button(0));
    m.frame();
    EXPECT_TRUE(m.in().button_up(0));
    EXPECT_FALSE(m.in().button(0));
    m.frame();
    EXPECT_FALSE(m.in().button_up(0));

    m.mapper.finger(5, FingerEvent::down, {640, 360}, 1);
    m.mapper.finger(5, FingerEvent::up, {640, 360}, 1);
    m.frame();
    // The finger has already been lifted, yet it is still listed as began; the end follows a frame
    // later and the touch is gone after that.
    ASSERT_EQ(m.in().touch_count(), 1);
    EXPECT_EQ(m.in().touches()[0].phase, TouchPhase::began);
    EXPECT_TRUE(m.in().button_down(0));
    m.frame();
    ASSERT_EQ(m.in().touch_count(), 1);
    EXPECT_EQ(m.in().touches()[0].phase, TouchPhase::ended);
    EXPECT_TRUE(m.in().button_up(0));
    m.frame();
    EXPECT_EQ(m.in().touch_count(), 0);
}

TEST(InputMapper, ACanceledTouchEndsAsCanceledAndReleasesThePointer) {
    Mapped m;
    m.mapper.finger(3, FingerEvent::down, {640, 360}, 1);
    m.frame();
    // The system taking the touch away lets the pointer go just as a lift does, but the phase
    // tells the game that it was no tap.
    m.mapper.finger(3, FingerEvent::cancel, {640, 360}, 1);
    m.frame();
    ASSERT_EQ(m.in().touch_count(), 1);
    EXPECT_EQ(m.in().touches()[0].phase, TouchPhase::canceled);
    EXPECT_TRUE(m.in().button_up(0));
    m.frame();
    EXPECT_EQ(m.in().touch_count(), 0);
}

TEST(InputMapper, AKeyPressedAndReleasedInOneFrameIsStillPressedOnceAndRepeatsDoNotPressAgain) {
    Mapped m;
    // The last argument marks a key repeat; these two are a real press and release within one
    // frame.
    m.mapper.key(engine::Key::escape, true, false);
    m.mapper.key(engine::Key::escape, false, false);
    m.frame();
    EXPECT_TRUE(m.in().key_down(engine::Key::escape));
    m.frame();
    EXPECT_FALSE(m.in().key_down(engine::Key::escape));
    // A new press after the full release, held this time, so that the repeat sent next meets a key
    // already down.
    m.mapper.key(engine::Key::escape, true, false);
    m.frame();
    m.mapper.key(engine::Key::escape, true, true);
    m.frame();
    EXPECT_FALSE(m.in().key_down(engine::Key::escape)) << "a held key's repeat";
    EXPECT_TRUE(m.in().key(engine::Key::escape));
}
