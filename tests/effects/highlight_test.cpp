/*
 * Plays the flare, sprite flasher and slider fill scripts in a headless world and checks them by
 * what shows on screen: a material's `_FlashMix`, a sprite's colour or visibility, an image's
 * alpha. The fixtures build the objects, set the script's fields and then step the world frame by
 * frame, since the effects move on only as frames pass. Frame counts in the tests are worked out
 * from the scripts' durations at 60 frames a second, so a change to a duration moves the moments
 * at which the tests look. Where a material is shared, the tests also check that the script
 * flashes its own copy and leaves the shared one alone.
 */
#include <gtest/gtest.h>

#include "effects/flare_script.hpp"
#include "effects/flash_sprite_script.hpp"
#include "effects/slider_fill_script.hpp"
#include "engine/debug.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/world.hpp"

using engine::Color;

namespace {

constexpr float kFrame = engine::World::kHeadlessFrame;

class HighlightTest : public ::testing::Test {
protected:
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step(kFrame);
    }
    // Rounds to the nearest whole frame: 0.2 s gives 12.5 before the cast and so 12 frames.
    // Without the added half, a product that lands just below a whole number would lose a frame.
    void seconds(float s) { steps(static_cast<int>(s * 60 + 0.5f)); }
    engine::World world;
};

// ---- flare ----

class FlareTest : public HighlightTest {
protected:
    // A button sprite with the flare as its child, laid out as content does.
    qx::FlareScript& sprite_flare() {
        // The sprite sits on the parent: the flare finds what it must flash by itself, as nothing
        // here hands it the renderer.
        engine::GameObject& button = world.create_object("Button");
        sprite = &button.add_component<engine::SpriteRenderer>();
        engine::GameObject& f = button.add_child("Flare");
        f.transform().set_local_position({0, 0.5f, 0});
        // Kept inactive while the script is added and set up, so that `isEnabled` already holds
        // when the flare first becomes active below.
        f.set_active(false);
        auto& flare = f.add_component<qx::FlareScript>();
        flare.isEnabled = true;
        f.set_active(true);
        return flare;
    }
    // Needs `sprite_flare()` to have run, as `sprite` is null until then. Reads the material
    // through the renderer each time, so a copy made later by the script is the one seen.
    float flash_mix() const { return sprite->material().get_float("_FlashMix"); }
    engine::SpriteRenderer* sprite = nullptr;
};

TEST_F(FlareTest, FlashesTheSpriteOnceAboutEveryTimeBetweenOverPointNine) {
    auto& flare = sprite_flare();
    // The countdown runs at 0.9 of real time, so one unit takes 1/0.9 = 1.11 s, or 66.7 frames.
    // After 60 frames the flare must still rest at its start height, and the 67th is the first
    // that can move it.
    steps(60);  // 0.9 s of countdown: not yet
    EXPECT_EQ(flare.game_object().transform().local_position().y, 0.5f);
    steps(10);  // past 1/0.9 s the flare starts its slide
    EXPECT_LT(flare.game_object().transform().local_position().y, 0.5f);
    // The counter goes up when a slide starts, not when the flash that follows it is seen.
    EXPECT_EQ(flare.repeatTimer, 1);
    // Frame 116 in all: the slide runs from about frame 67 to 109 (0.7 s is 42 frames), and the
    // flash needs under 4 frames more to rise. Looking much earlier or later would miss the peak.
    steps(46);  // 0.7 s slide, back up at once, then the flash rises within 0.06 s
    EXPECT_FLOAT_EQ(flare.game_object().transform().local_position().y, 0.5f);
    EXPECT_GT(flash_mix(), 0.9f);
    EXPECT_EQ(flare.targetMaterial.get(), &sprite->material()) << "the sprite's own copy flashes";
    seconds(0.6f);
    EXPECT_NEAR(flash_mix(), 0, 1e-4f);
}

TEST_F(FlareTest, AtMostFourteenFlaresPerShowingAndShowingAgainRestartsTheCount) {
    auto& flare = sprite_flare();
    // Counts rises through 0.5, not bright frames: mixes of 0.2, 0.7, 0.9 and 0.3 on four frames
    // make one flash. `high` starts false on each call, so a flash already bright at the first
    // frame would count as well.
    auto count_flashes = [&](int frames) {
        int flashes = 0;
        bool high = false;
        for (int i = 0; i < frames; ++i) {
            world.step(kFrame);
            const bool now = flash_mix() > 0.5f;
            flashes += now && !high;
            high = now;
        }
        return flashes;
    };
    // 25 s holds about 22 countdowns of 1.11 s, well over the limit, so 14 can only come from the
    // cap and not from running out of time.
    EXPECT_EQ(count_flashes(60 * 25), 14);
    // The counter goes on past the cap, so it can't be read as the number of flashes shown.
    EXPECT_GT(flare.repeatTimer, 14);
    // Hiding and showing is what starts a new count. It resets at once, before any frame is
    // stepped.
    flare.game_object().set_active(false);
    flare.game_object().set_active(true);
    EXPECT_EQ(flare.repeatTimer, 0);
    EXPECT_EQ(count_flashes(60 * 25), 14);
}

TEST_F(FlareTest, ShowingAgainMidSlideReturnsToTheCachedPlaceAndStopsTheSlide) {
    auto& flare = sprite_flare();
    // 67 frames use up the countdown and 20 more reach about the middle of the 42-frame slide.
    steps(67 + 20);
    // Stops here if the flare isn't really on its way down, as the checks below would then pass
    // without proving anything.
    ASSERT_LT(flare.game_object().transform().local_position().y, 0.49f);
    flare.game_object().set_active(false);
    flare.game_object().set_active(true);
    EXPECT_EQ(flare.game_object().transform().local_position().y, 0.5f);
    // Shorter than the 67 frames a new countdown needs, so any movement now could only come from
    // the slide that was cut off.
    steps(20);
    EXPECT_EQ(flare.game_object().transform().local_position().y, 0.5f) << "the old slide was killed";
}

TEST_F(FlareTest, NothingPlaysWhileNotEnabled) {
    auto& flare = sprite_flare();
    // Switched off after the flare became active, so the script has to look at the flag while it
    // runs. Five seconds would otherwise hold four flares.
    flare.isEnabled = false;
    seconds(5);
    EXPECT_EQ(flare.repeatTimer, 0);
    EXPECT_EQ(flare.game_object().transform().local_position().y, 0.5f);
}

TEST_F(HighlightTest, FlareOnAnImageCopiesItsMaterialAndFlashesTheFlashImage) {
    // One material on two images: `other` shows whether a flash leaks into whatever else uses it.
    auto shared = std::make_shared<engine::Material>();
    engine::GameObject& button = world.create_object("Button");
    auto& image = button.add_component<engine::Image>();
    image.material = shared;
    engine::GameObject& other_obj = world.create_object("Other");
    auto& other = other_obj.add_component<engine::Image>();
    other.material = shared;
    engine::GameObject& glow = button.add_child("Glow");
    auto& glow_image = glow.add_component<engine::Image>();
    engine::GameObject& f = button.add_child("Flare");
    f.set_active(false);
    auto& flare = f.add_component<qx::FlareScript>();
    flare.isEnabled = true;
    // Set before the object becomes active, like `isEnabled`, so the script finds the flash image
    // when it sets itself up and can hide it.
    flare.flash = &glow_image;
    f.set_active(true);
    steps(2);
    EXPECT_TRUE(flare.isImage);
    // The image has been given a new material, and the next line shows that the script aims at
    // that same copy.
    EXPECT_NE(image.material, shared);
    EXPECT_EQ(flare.targetMaterial, image.material);
    EXPECT_EQ(glow_image.color.a, 0) << "the flash image starts hidden";
    // 114 frames with the two above, about 5 after the slide ends near frame 109, when the flash
    // has risen but not yet faded.
    steps(67 + 45);
    EXPECT_GT(glow_image.color.a, 0.9f);
    EXPECT_EQ(image.material->get_float("_FlashMix"), 0) << "with a flash image the material stays";
    EXPECT_EQ(other.material->get_float("_FlashMix"), 0);
}

TEST_F(HighlightTest, FlareOnAnImageWithoutFlashImageFlashesOnlyItsCopy) {
    auto shared = std::make_shared<engine::Material>();
    engine::GameObject& button = world.create_object("Button");
    auto& image = button.add_component<engine::Image>();
    image.material = shared;
    engine::GameObject& f = button.add_child("Flare");
    f.set_active(false);
    f.add_component<qx::FlareScript>().isEnabled = true;
    f.set_active(true);
    // 112 frames, just past the slide's end near frame 109. With no flash image set, the flash
    // goes to the material's `_FlashMix` instead of an image's alpha.
    steps(67 + 45);
    EXPECT_GT(image.material->get_float("_FlashMix"), 0.9f);
    EXPECT_EQ(shared->get_float("_FlashMix"), 0);
}

// ---- sprite flasher ----

class FlashSpritesTest : public HighlightTest {
protected:
    // Builds a flasher over `count` green sprites but doesn't start it; the tests call `enable()`
    // themselves. `times` is the number of flashes: -1 goes on until `disable()`, 0 ends at once.
    // The fixture's `sprites` list grows with every call, so its indices match the script's own
    // list only for the first flasher of a test.
    qx::FlashSpriteScript& flasher(int count, int times) {
        engine::GameObject& o = world.create_object("Flasher");
        auto& f = o.add_component<qx::FlashSpriteScript>();
        for (int i = 0; i < count; ++i) {
            engine::GameObject& s = o.add_child("Sprite");
            auto& r = s.add_component<engine::SpriteRenderer>();
            r.color = {0, 1, 0, 1};
            sprites.push_back(&r);
            f.sprites.emplace_back(&r);
        }
        f.times = times;
        return f;
    }
    std::vector<engine::SpriteRenderer*> sprites;
    // Gathers lines over the whole test, so the counts checked add up across several calls of
    // `enable()` and `disable()`, and across flashers.
    engine::LogCapture log;
};

TEST_F(FlashSpritesTest, TwoTimesFlashesTwiceAndEndsInTheOnColour) {
    auto& f = flasher(2, 2);
    // Takes effect inside the call: the off colour is there before any frame is stepped.
    f.enable();
    EXPECT_EQ(sprites[0]->color, (Color{1, 0, 0, 1})) << "the off colour first";
    EXPECT_EQ(sprites[1]->color, (Color{1, 0, 0, 1}));
    // Each colour lasts half a second, so one flash is a second: off from 0, on at 0.5, off at
    // 1.0, on at 1.5.
    seconds(0.5f);
    EXPECT_EQ(sprites[0]->color, (Color{0, 1, 0, 1}));
    seconds(0.5f);
    EXPECT_EQ(sprites[0]->color, (Color{1, 0, 0, 1}));
    // Passes the last change at 1.5 s and the wait after it, with a tenth of a second to spare, so
    // that the exit line is in the log too.
    seconds(1.1f);
    EXPECT_EQ(sprites[0]->color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(sprites[1]->color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(log.count("FlashSprites on"), 2u);
    EXPECT_EQ(log.count("FlashSprites off"), 2u);
    EXPECT_EQ(log.count("FlashSprites exiting"), 1u);
}

TEST_F(FlashSpritesTest, EnablingTwiceStartsOneRoutine) {
    auto& f = flasher(1, -1);
    f.enable();
    f.enable();
    EXPECT_EQ(log.count("Enable FlashSprites"), 1u);
    // The on colour comes at 0.5, 1.5, 2.5 and 3.5 s, four times in 3.9 s. A second routine
    // running beside the first would log eight.
    seconds(3.9f);
    EXPECT_EQ(log.count("FlashSprites on"), 4u);
}

TEST_F(FlashSpritesTest, DisableRestoresTheColourReadAtTheLastEnable) {
    auto& f = flasher(2, -1);
    f.enable();
    // Still within the first off phase, so the green seen next was put back by `disable()` and not
    // by the flashing.
    seconds(0.2f);
    f.disable();
    EXPECT_EQ(sprites[0]->color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(sprites[1]->color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(log.count("Disable FlashSprites"), 1u);
    // Remembered as the baseline: in the two seconds that follow, a routine left running would add
    // on lines to it.
    const size_t ons = log.count("FlashSprites on");
    seconds(2);
    EXPECT_EQ(log.count("FlashSprites on"), ons) << "the routine stopped";
    // Only the first sprite is repainted; the second stays green. The next `enable()` reads its
    // colour from the first, so both end up blue.
    sprites[0]->color = {0, 0, 1, 1};
    f.enable();
    seconds(0.2f);
    f.disable();
    EXPECT_EQ(sprites[0]->color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(sprites[1]->color, (Color{0, 0, 1, 1})) << "every sprite takes the first one's colour";
    f.disable();
    EXPECT_EQ(log.count("Disable FlashSprites"), 2u) << "a second disable does nothing";
}

TEST_F(FlashSpritesTest, UseDisableHidesAndShows) {
    auto& f = flasher(1, -1);
    // Switches the renderer off and on instead of swapping colours, at the same half-second pace.
    f.useDisable = true;
    f.enable();
    EXPECT_FALSE(sprites[0]->enabled());
    seconds(0.5f);
    EXPECT_TRUE(sprites[0]->enabled());
    seconds(0.5f);
    EXPECT_FALSE(sprites[0]->enabled());
    // Stopped in the hidden phase on purpose: `disable()` has to show the sprite again, or it
    // would stay invisible.
    f.disable();
    EXPECT_TRUE(sprites[0]->enabled());
    EXPECT_EQ(sprites[0]->color, (Color{0, 1, 0, 1}));
}

TEST_F(FlashSpritesTest, ZeroTimesExitsAtOnceAndNoSpritesDoesNothing) {
    auto& f = flasher(1, 0);
    // Logs its start and its exit within the call, with no frame stepped and no on phase.
    f.enable();
    EXPECT_EQ(log.count("FlashSprites exiting"), 1u);
    EXPECT_EQ(log.count("FlashSprites on"), 0u);
    auto& empty = flasher(0, -1);
    empty.enable();
    EXPECT_FALSE(empty.flashEnabled);
    // The one line is from the first flasher. The empty one refuses before it logs or sets
    // `flashEnabled`.
    EXPECT_EQ(log.count("Enable FlashSprites"), 1u);
}

TEST_F(FlashSpritesTest, EnableOnStartBeginsBeforeTheFirstFrame) {
    engine::GameObject& o = world.create_object("Flasher");
    // Inactive until the sprite list and `enableOnStart` are filled in, as the script reads them
    // once it starts.
    o.set_active(false);
    auto& f = o.add_component<qx::FlashSpriteScript>();
    auto& r = o.add_component<engine::SpriteRenderer>();
    f.sprites.emplace_back(&r);
    f.enableOnStart = true;
    o.set_active(true);
    // Becoming active isn't enough: the script starts with the first stepped frame, and the off
    // colour is on the sprite by that frame's end.
    EXPECT_FALSE(f.flashEnabled);
    steps(1);
    EXPECT_TRUE(f.flashEnabled);
    EXPECT_EQ(r.color, (Color{1, 0, 0, 1}));
}

// ---- slider flash ----

TEST_F(HighlightTest, SliderFlashRisesToPointSixAndFallsBackOnItsOwnMaterialCopy) {
    auto shared = std::make_shared<engine::Material>();
    engine::GameObject& fill = world.create_object("Fill");
    auto& image = fill.add_component<engine::Image>();
    image.material = shared;
    auto& slider = fill.add_component<qx::SliderFillScript>();
    // The script swaps in its own material during this frame. Flashing is checked only after that,
    // on the copy.
    steps(1);
    ASSERT_NE(image.material, shared);
    slider.FlashSlider();
    // Follows the highest value over 12 frames (0.2 s), since the top may fall on any of them. The
    // margin of 0.02 allows for a peak that lies between two frames.
    float peak = 0;
    for (int i = 0; i < 12; ++i) {
        world.step(kFrame);
        peak = std::max(peak, image.material->get_float("_FlashMix"));
    }
    EXPECT_NEAR(peak, 0.6f, 0.02f);
    seconds(0.8f);
    EXPECT_NEAR(image.material->get_float("_FlashMix"), 0, 1e-5f);
    EXPECT_EQ(shared->get_float("_FlashMix"), 0);
}

}  // namespace
