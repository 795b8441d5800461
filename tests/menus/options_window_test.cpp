// The options window: the achievements button only on phones (the web page is one).
#include "menus/menu_world.hpp"

#include "menus/options_window.hpp"

using namespace qx;
using qx::testing::MenuWorld;

TEST(OptionsWindow, TheAchievementsButtonShowsOnlyOnPhonesAndTheWebPage) {
    struct Case {
        engine::Platform platform;
        bool shown;
    };
    for (const Case c : {Case{engine::Platform::linux_desktop, false}, Case{engine::Platform::web, true},
                         Case{engine::Platform::android, true}, Case{engine::Platform::ios, true}}) {
        SCOPED_TRACE(static_cast<int>(c.platform));
        MenuWorld w(c.platform);
        w.add_quick("LVL3", 3);
        w.open("LVL3");
        w.gm->ShowOptions();
        w.frames(2);
        auto* window = w.gm->optionsMenu->get_component<OptionsWindow>();
        EXPECT_EQ(window->AchievementsButton->active_self(), c.shown);
    }
}
