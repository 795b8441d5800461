// The full-screen transition of the warp jump and the white cover between levels.
#include <gtest/gtest.h>

#include "engine/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/full_screen_pass.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/world.hpp"
#include "scenes/full_screen_tint_script.hpp"
#include "scenes/full_screen_transition.hpp"

using namespace qx;

namespace {

void Frames(engine::World& w, int n) {
    for (int i = 0; i < n; ++i) w.step(engine::World::kHeadlessFrame);
}

// Makes the transition ready but switched off, as a controller would hold it. The object stays
// inactive until the material is set, because the component makes its own working copy when the
// object becomes active. Without a material, usedMaterial stays null.
FullScreenTransition& Transition(engine::World& w, bool withMaterial) {
    engine::GameObject& o = w.create_object("Controller");
    o.set_active(false);
    auto& t = o.add_component<FullScreenTransition>();
    if (withMaterial) t.TransitionMaterial = std::make_shared<engine::Material>("transition");
    t.set_enabled(false);
    o.set_active(true);
    return t;
}

}  // namespace

TEST(Transition, CoveringWaitsItsDelayWithThePassAlreadyOn) {
    engine::World w;
    FullScreenTransition& t = Transition(w, true);
    ASSERT_NE(t.usedMaterial, nullptr);
    // The tweens write into a copy, so the shared material keeps its values. The last check of
    // this test looks at that from the other side.
    EXPECT_NE(t.usedMaterial, t.TransitionMaterial);
    // A delay of 1 s, then a cover of 1.5 s: frames 1 to 60 wait, and the next 90 raise _Cutoff
    // from 0 to 1. The looks at frames 59, 105 and 155 fall just before the start, half way
    // through and after the end.
    t.TweenIn(1, 1.5f);
    EXPECT_TRUE(t.enabled());
    EXPECT_FLOAT_EQ(t.usedMaterial->get_float("_Fade"), 1);
    Frames(w, 59);
    EXPECT_FLOAT_EQ(t.usedMaterial->get_float("_Cutoff"), 0);
    Frames(w, 46);  // half way through the cover
    EXPECT_NEAR(t.usedMaterial->get_float("_Cutoff"), 0.5f, 0.05f);
    Frames(w, 50);
    EXPECT_FLOAT_EQ(t.usedMaterial->get_float("_Cutoff"), 1);
    EXPECT_FALSE(t.TransitionMaterial->has_float("_Cutoff"));  // the shared one stays as it was
}

TEST(Transition, UncoveringStartsAtTheNextFixedStepAndSwitchesThePassOff) {
    engine::World w;
    w.time().set_fixed_delta_time(0.1f);  // a fixed step every sixth frame
    FullScreenTransition& t = Transition(w, true);
    t.TweenIn(0, 0.05f);
    Frames(w, 6);
    // The call only leaves a request in shouldFadeOut, which the next fixed step takes up. That
    // step falls on frame 12, so after 6 + 5 frames the request must still be waiting.
    t.TweenOut();
    Frames(w, 5);
    EXPECT_TRUE(t.shouldFadeOut);
    EXPECT_FLOAT_EQ(t.usedMaterial->get_float("_Fade"), 1);
    Frames(w, 1);
    EXPECT_FALSE(t.shouldFadeOut);
    // Uncovering does not run the cover backwards: cutoffMix stays at 1 and the full picture fades
    // out through fadeMix.
    EXPECT_FLOAT_EQ(t.cutoffMix, 1);
    EXPECT_LT(t.fadeMix, 1.0f);
    Frames(w, 61);
    EXPECT_FLOAT_EQ(t.usedMaterial->get_float("_Fade"), 0);
    EXPECT_FALSE(t.enabled());
}

TEST(Transition, WithoutAMaterialTheTweensStillRun) {
    engine::World w;
    FullScreenTransition& t = Transition(w, false);
    // Without a material the progress can be read only from cutoffMix. 31 frames are one more than
    // the half second asked for.
    t.TweenIn(0, 0.5f);
    Frames(w, 31);
    EXPECT_FLOAT_EQ(t.cutoffMix, 1);
    EXPECT_EQ(t.usedMaterial, nullptr);
}

TEST(Tint, AFadeOutIsGoneAfterTwoSecondsAndAFadeInWaitsItsDelay) {
    engine::World w;
    auto make = [&] {
        engine::GameObject& o = w.create_object("Tint");
        o.add_component<engine::SpriteRenderer>();
        // The lifeline is returned and not the object, since it can still be asked whether the
        // tint is alive after the tint has been destroyed.
        return o.add_component<FullScreenTintScript>().lifeline();
    };
    auto out = make();
    FullScreenTintScript* outTint = w.find_object_of_type<FullScreenTintScript>();
    outTint->fadeOut(0);
    auto* white = outTint->get_component<engine::SpriteRenderer>();
    EXPECT_EQ(white->color, (engine::Color{1, 1, 1, 1}));
    Frames(w, 60);
    EXPECT_GT(white->color.a, 0.2f);
    // 121 frames in all, one past the two seconds of the fade. The tint must then have destroyed
    // itself.
    Frames(w, 61);
    EXPECT_FALSE(out->alive);

    make();
    // This finds the new tint only because the first one is already gone. With both alive the
    // search could return either.
    FullScreenTintScript* inTint = w.find_object_of_type<FullScreenTintScript>();
    inTint->fadeIn(1);
    auto* cover = inTint->get_component<engine::SpriteRenderer>();
    Frames(w, 59);
    EXPECT_FLOAT_EQ(cover->color.a, 0);
    // The delay takes 60 frames and the fade 120. With the 59 before, this makes 181, one past the
    // end.
    Frames(w, 122);
    EXPECT_FLOAT_EQ(cover->color.a, 1);
    Frames(w, 120);
    EXPECT_EQ(w.find_object_of_type<FullScreenTintScript>(), inTint);  // it stays until the scene goes
}

TEST(Transition, TheMainCameraDrawsItWhileItIsOnEvenAfterASceneChange) {
    engine::World w;
    auto camera = [&] {
        engine::GameObject& o = w.create_object("Main Camera");
        o.set_tag("MainCamera");
        return &o.add_component<engine::Camera>();
    };
    camera();
    FullScreenTransition& t = Transition(w, true);
    t.TweenIn(0, 0.5f);
    Frames(w, 1);
    // The transition sits on the controller, while the pass that draws it is put on the main
    // camera. They share one material, so the tweened values reach the screen without being
    // copied.
    auto* pass = w.main_camera()->get_component<engine::FullScreenPass>();
    ASSERT_NE(pass, nullptr);
    EXPECT_TRUE(pass->enabled());
    EXPECT_EQ(pass->material, t.usedMaterial);
    // Another camera takes over (a new scene): the cover follows it.
    w.destroy_immediate(w.main_camera()->game_object());
    // Made after the old camera has been destroyed, so that only one object carries the tag. The
    // transition must find it within a frame and give it a pass of its own.
    engine::Camera* next = camera();
    Frames(w, 1);
    ASSERT_NE(next->get_component<engine::FullScreenPass>(), nullptr);
    EXPECT_TRUE(next->get_component<engine::FullScreenPass>()->enabled());
    t.TweenOut();
    // Enough for the wait for a fixed step and the one second of fading. The pass on the camera
    // must go off together with the transition.
    Frames(w, 70);
    EXPECT_FALSE(t.enabled());
    EXPECT_FALSE(next->get_component<engine::FullScreenPass>()->enabled());
}
