// A tap that can do nothing is still answered: a locked level, a locked final button and
// a build button pressed while it is locked shake and sound the refusal, and end where
// they began.
#include <cmath>

#include "audio/sounds.hpp"
#include "engine/audio/audio_source.hpp"
#include "input/tweens.hpp"
#include "menus/menu_world.hpp"

using namespace qx;
using qx::testing::MenuWorld;

namespace {

bool Denied() {
    const Sounds* s = Sounds::instance;
    const engine::AudioSource* deny = s ? s->deny.get() : nullptr;
    return deny && deny->is_playing();
}

// Taps at a point and reports the farthest the object strays sideways while it shakes.
float ShakeOfTap(MenuWorld& w, engine::Vec3 at, engine::GameObject& o) {
    const float x = o.transform().local_position().x;
    w.tap_at(at);
    float most = 0;
    for (int i = 0; i < 30; ++i) {
        most = std::max(most, std::abs(o.transform().local_position().x - x));
        w.frames(1);
    }
    EXPECT_FLOAT_EQ(o.transform().local_position().x, x) << "the shake ends where it began";
    return most;
}

struct RefusedTap : ::testing::Test {
    RefusedTap() {
        w.add_quick("LVL3", 3);
        w.open("LVL3");
    }
    MenuWorld w;
};

}  // namespace

TEST_F(RefusedTap, ALockedLevelShakesAndSoundsTheRefusalAndLoadsNothing) {
    w.won_up_to(3);
    w.show_page(0);
    ASSERT_FALSE(w.slot(7).interactable);
    engine::GameObject& locked = w.slot(7).game_object();
    EXPECT_GT(ShakeOfTap(w, locked.transform().position(), locked), 1.0f);
    EXPECT_EQ(w.world.scenes().active_scene(), "LVL3");
    w.tap(w.slot(7).game_object());
    w.frames(1);
    EXPECT_TRUE(Denied());
}

TEST_F(RefusedTap, AnOpenLevelDoesNotShake) {
    w.won_up_to(3);
    w.show_page(0);
    ASSERT_TRUE(w.slot(1).interactable);
    const float x = w.slot(1).game_object().transform().local_position().x;
    w.press(w.slot(1).game_object().transform().position());
    w.frames(3);
    EXPECT_FLOAT_EQ(w.slot(1).game_object().transform().local_position().x, x);
    EXPECT_FALSE(Denied());
}

TEST_F(RefusedTap, TheLockedFinalButtonUnderItsPadlockShakes) {
    w.show_page(4);
    ASSERT_TRUE(w.gm->finalbtn);
    ASSERT_TRUE(w.gm->finalbtn->game_object().active_in_hierarchy());
    ASSERT_FALSE(w.gm->finalbtn->interactable);
    EXPECT_GT(ShakeOfTap(w, w.gm->padlockfinale->transform().position(), w.gm->finalbtn->game_object()), 1.0f);
}

TEST_F(RefusedTap, TheBuildButtonPressedWhileLockedShakes) {
    // Before the belt hands the first tower over, the button is locked.
    ASSERT_TRUE(w.button().locked);
    EXPECT_GT(ShakeOfTap(w, w.button_position(), w.button().game_object()), 1.0f);
    w.press(w.button_position());
    EXPECT_TRUE(Denied());
    w.release();
}
