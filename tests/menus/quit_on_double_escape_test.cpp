// Leaving the game with two quick presses of the back key on Android.
#include "menus/menu_world.hpp"

#include "menus/quit_on_double_escape.hpp"

using namespace qx;
using qx::testing::MenuWorld;

TEST(QuitOnDoubleEscape, TwoPressesWithinTheDelayQuitOnAndroidAndSlowerOnesDoNot) {
    struct Case {
        float apart;
        bool quits;
    };
    // The two gaps lie on either side of the delay, so the test shows that the limit is somewhere
    // from 0.2 s up to 0.5 s and does not pin its exact value.
    for (const Case c : {Case{0.2f, true}, Case{0.5f, false}}) {
        SCOPED_TRACE(c.apart);
        MenuWorld w(engine::Platform::android);
        w.add_quick("LVL3", 3);
        w.open("LVL3");
        w.press_back_key();
        EXPECT_TRUE(w.options().active_self());  // the first press opens the options
        // The wait is one 1/60 s frame shorter than the gap: 0.2 s becomes about 0.183 s.
        w.seconds(c.apart - 1.0f / 60.0f);
        w.press_back_key();
        EXPECT_EQ(w.world.app().quit_requested(), c.quits);
        std::vector<std::string> said;
        for (const std::string& m : w.log.messages()) {
            // Other log lines are dropped, so that the comparison below checks just the order of
            // these three.
            if (m == "Starting countdown" || m == "Resetting exit count" || m == "Quitting") said.push_back(m);
        }
        // A slow second press does not only fail to quit: it counts as the first press of a new
        // pair and starts another countdown.
        const std::vector<std::string> expected =
            c.quits ? std::vector<std::string>{"Starting countdown", "Quitting"}
                    : std::vector<std::string>{"Starting countdown", "Resetting exit count", "Starting countdown"};
        EXPECT_EQ(said, expected);
    }
}

TEST(QuitOnDoubleEscape, OnOtherPlatformsTheBackKeyNeverQuitsUnlessTold) {
    MenuWorld w;
    w.add_quick("LVL3", 3);
    w.open("LVL3");
    auto* quit = w.gm->get_component<QuitOnDoubleEscape>();
    ASSERT_NE(quit, nullptr);
    EXPECT_TRUE(quit->androidOnly);
    // Three frames at 1/60 s are 0.05 s, well inside the gap that quits on Android, so slowness
    // cannot be why nothing happens here.
    for (int i = 0; i < 4; ++i) {
        w.press_back_key();
        w.frames(3);
    }
    EXPECT_FALSE(w.world.app().quit_requested());
    EXPECT_FALSE(w.log.contains("Starting countdown"));
    quit->androidOnly = false;
    w.press_back_key();
    w.frames(3);
    w.press_back_key();
    EXPECT_TRUE(w.world.app().quit_requested());
}
