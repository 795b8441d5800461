// SDL window input to the engine's input state, with a frame of the game's own size boxed in
// the window (what the mapper does with it is in tests/engine/input_mapper_test.cpp).
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/world.hpp"
#include "platform/sdl/input_mapper.hpp"

namespace {

// Feeds hand-made SDL events to the mapper and reads the result from the world's input state. Each
// test passes its events to `handle`, calls `frame()` once to bring them into the world, and only
// then checks. The window is 1600x1000 and the world's frame 1280x720, so a position that skipped
// the bars, the scale or the vertical flip would show up as a wrong number.
class InputMapperTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A window that shows nothing: SDL's off-screen driver, no display needed.
        ASSERT_EQ(SDL_VideoInit("offscreen"), 0) << SDL_GetError();
        window = SDL_CreateWindow("test", 0, 0, 1600, 1000, 0);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        engine::WorldConfig cfg;
        cfg.screen_width = 1280;
        cfg.screen_height = 720;
        world = std::make_unique<engine::World>(cfg);
        mapper = std::make_unique<sdl::InputMapper>(window, *world);
        // The 1280x720 frame scaled by 1.25 into 1600x1000: 50-pixel bars above and below.
        mapper->set_fit(gl::fit_window(1600, 1000, 1600, 1000, 1280, 720));
    }
    // Runs even when an assertion in `SetUp` failed, so the window may still be null here. The
    // mapper was built on the window and the world, so it goes first.
    void TearDown() override {
        mapper.reset();
        if (window) SDL_DestroyWindow(window);
        SDL_VideoQuit();
    }
    // Events handled before this call are what the step sees, so publishing has to come before it.
    // The tests read the world's input after `begin_frame`.
    void frame() {
        mapper->publish();
        world->step(engine::World::kHeadlessFrame);
        mapper->begin_frame();
    }
    // The zeroed event leaves `which` at 0, an ordinary mouse rather than SDL's touch mouse.
    SDL_Event mouse_button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // SDL gives finger positions as fractions of the window from its top left, not in pixels.
    SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        e.tfinger.pressure = 0.5f;
        return e;
    }

    SDL_Window* window = nullptr;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<sdl::InputMapper> mapper;
};

}  // namespace

TEST_F(InputMapperTest, MousePositionsLandInFramePixelsAndButtonsPress) {
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 800;
    move.motion.y = 500;
    mapper->handle(move);
    frame();
    EXPECT_FLOAT_EQ(world->input().pointer_position().x, 640);
    EXPECT_FLOAT_EQ(world->input().pointer_position().y, 360);

    // No motion event precedes this press, so the pointer must move by the button event's own
    // position.
    mapper->handle(mouse_button(SDL_MOUSEBUTTONDOWN, 0, 50));
    frame();
    EXPECT_TRUE(world->input().button_down(0));
    EXPECT_FLOAT_EQ(world->input().pointer_position().x, 0);
    EXPECT_FLOAT_EQ(world->input().pointer_position().y, 720) << "the top of the frame, under the bar";
    mapper->handle(mouse_button(SDL_MOUSEBUTTONUP, 0, 50));
    // Release and press share one frame, and both must be reported.
    mapper->handle(mouse_button(SDL_MOUSEBUTTONDOWN, 10, 60, SDL_BUTTON_RIGHT));
    frame();
    EXPECT_TRUE(world->input().button_up(0));
    EXPECT_TRUE(world->input().button_down(1));
}

TEST_F(InputMapperTest, EscapeIsTheBackKeyEvenWhenPressedAndReleasedInOneFrame) {
    SDL_Event down{}, up{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.sym = SDLK_ESCAPE;
    up.type = SDL_KEYUP;
    up.key.keysym.sym = SDLK_ESCAPE;
    mapper->handle(down);
    mapper->handle(up);
    frame();
    EXPECT_TRUE(world->input().key_down(engine::Key::escape));
    frame();
    EXPECT_FALSE(world->input().key_down(engine::Key::escape));
}

TEST_F(InputMapperTest, FingersLandInFramePixelsAndTouchSynthesisedMouseEventsAreLeftOut) {
    mapper->handle(finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
    // If this click were let through, the pointer would read (0, 720) instead of following the
    // finger.
    SDL_Event synthesised = mouse_button(SDL_MOUSEBUTTONDOWN, 0, 50);
    synthesised.button.which = SDL_TOUCH_MOUSEID;
    mapper->handle(synthesised);
    frame();
    ASSERT_EQ(world->input().touch_count(), 1);
    EXPECT_FLOAT_EQ(world->input().touches()[0].position.x, 640);
    EXPECT_FLOAT_EQ(world->input().touches()[0].position.y, 560) << "250 px down the window: 50 of bar, 200 / 1.25 of frame";
    EXPECT_FLOAT_EQ(world->input().pointer_position().x, 640) << "the finger, not the synthesised click";
    EXPECT_FLOAT_EQ(world->input().touches()[0].pressure, 0.5f);
}
