// The options window: the achievements button only on phones (the web page is one); the
// comfort row.
#include "menus/menu_world.hpp"

#include "menus/options_window.hpp"
#include "progress/comfort.hpp"

using namespace qx;
using qx::testing::MenuWorld;

// The platform is fixed when a world is built, so each case builds its own world and opens the
// options there.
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
        // Only the button's active state is read, not its place, so there is no need to wait for
        // the panel to finish sliding in.
        w.frames(2);
        auto* window = w.gm->optionsMenu->get_component<OptionsWindow>();
        EXPECT_EQ(window->AchievementsButton->active_self(), c.shown);
    }
}

namespace {

// Gives the text a player reads on a button. A button without a Label child yields "(no label)",
// so a comparison fails with a readable message instead of a crash.
std::string ComfortLabel(MenuWorld& w, const std::string& button) {
    engine::GameObject* label = w.object(button).find_child("Label");
    return label ? label->get_component<engine::TextLabel>()->text : "(no label)";
}

// A switch counts as ticked when its Box shows the very sprite the window keeps as checkOn. A
// button without a Box counts as unticked.
bool Ticked(MenuWorld& w, const std::string& button) {
    engine::GameObject* box = w.object(button).find_child("Box");
    auto* window = w.gm->optionsMenu->get_component<OptionsWindow>();
    return box && box->get_component<engine::Image>()->sprite == window->checkOn;
}

}  // namespace

TEST(OptionsWindow, TheComfortRowSetsAndShowsTheSpeedAndBothSwitchesHoweverTheyChange) {
    MenuWorld w;
    w.add_quick("LVL3", 3);
    w.open("LVL3");
    w.gm->ShowOptions();
    // Thirty frames are half a second, longer than the 0.3 second slide, so the panel is at rest
    // before the taps aim at its buttons.
    w.frames(30);
    EXPECT_EQ(ComfortLabel(w, "SpeedButton"), "Speed 1\u00d7");
    EXPECT_EQ(ComfortLabel(w, "PlaceByTapButton"), "Place by tap");
    EXPECT_EQ(ComfortLabel(w, "UndoAllButton"), "Undo all");
    EXPECT_FALSE(Ticked(w, "PlaceByTapButton"));
    EXPECT_FALSE(Ticked(w, "CalmButton"));

    // The button steps through the speeds in a ring: 1 to 1.5 here, the + key then takes it to 2,
    // and the next tap wraps round to 1.
    w.tap("SpeedButton");
    EXPECT_FLOAT_EQ(w.world.time().time_scale(), 1.5f);
    EXPECT_EQ(ComfortLabel(w, "SpeedButton"), "Speed 1.5\u00d7");
    // The + key goes one faster; the row follows.
    w.world.input().tap_key(engine::Key::plus);
    w.frames(1);
    EXPECT_EQ(ComfortLabel(w, "SpeedButton"), "Speed 2\u00d7");
    w.tap("SpeedButton");
    // Reads the speed back from the settings, so this shows that the change was stored and not
    // only applied to the clock.
    EXPECT_FLOAT_EQ(Comfort::StoredGameSpeed(w.world.settings()), 1);

    w.tap("PlaceByTapButton");
    EXPECT_TRUE(Comfort::PlaceByTap(w.world));
    EXPECT_TRUE(Ticked(w, "PlaceByTapButton"));
    w.tap("CalmButton");
    EXPECT_TRUE(Comfort::Calm(w.world));
    EXPECT_TRUE(Ticked(w, "CalmButton"));
    // A second tap switches it off again, and the tick has to go with it.
    w.tap("PlaceByTapButton");
    EXPECT_FALSE(Comfort::PlaceByTap(w.world));
    EXPECT_FALSE(Ticked(w, "PlaceByTapButton"));
    EXPECT_TRUE(w.options().active_self()) << "a switch leaves the panel open";

    // In another language the row reads in it.
    w.gm->ClickLanguage(3);
    EXPECT_EQ(ComfortLabel(w, "SpeedButton"), "Tempo 1\u00d7");
    EXPECT_EQ(ComfortLabel(w, "CalmButton"), "Ruhige Bewegung");
}

// The panel's pieces a player presses or reads (the buttons and the full-screen key's
// picture) never lie over one another, on a computer and on a phone, wide or upright.
TEST(OptionsWindow, NoTwoShownPiecesOfThePanelOverlapOnAnyDeviceOrShape) {
    // The edges of one piece, in the same world units as its position.
    struct Box {
        std::string name;
        float left, right, bottom, top;
    };
    for (const engine::Platform platform : {engine::Platform::linux_desktop, engine::Platform::web}) {
        for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{390, 844}}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(platform)) + " at " + std::to_string(width) + "x" +
                         std::to_string(height));
            MenuWorld w(platform);
            // The size is set before the level opens, so the panel is built and shown with this
            // shape already in force.
            w.world.screen().set_size(width, height);
            w.add_quick("LVL3", 3);
            w.open("LVL3");
            w.gm->ShowOptions();
            w.frames(30);
            std::vector<Box> boxes;
            for (const auto& owned : w.gm->optionsMenu->children()) {
                engine::GameObject* child = owned.get();
                const auto* rect = child->get_component<engine::UIRect>();
                // A hidden child covers nothing, and one without a UIRect has no size to compare.
                // Only the panel's direct children are looked at.
                if (!child->active_self() || !rect) continue;
                if (!child->get_component<engine::Button>() && child->name() != "FullScreenKey") continue;
                const engine::Vec3 p = child->transform().position(), s = child->transform().lossy_scale();
                // The position is taken as the middle of the piece. The scale's sign is dropped
                // because a mirrored piece would otherwise get its edges swapped: a width of 100
                // at scale -0.5 gives a half width of 25.
                const float hw = rect->size.x * std::abs(s.x) / 2, hh = rect->size.y * std::abs(s.y) / 2;
                boxes.push_back({child->name(), p.x - hw, p.x + hw, p.y - hh, p.y + hh});
            }
            // Guards the loops below, which would pass without comparing anything if the filter
            // let no piece through.
            EXPECT_GT(boxes.size(), 15u);
            for (size_t i = 0; i < boxes.size(); ++i) {
                // Starting at i + 1 compares each pair once and no piece with itself; 16 pieces
                // make 120 pairs.
                for (size_t j = i + 1; j < boxes.size(); ++j) {
                    const Box &a = boxes[i], &b = boxes[j];
                    // Being clear on one side is enough. Half a unit of overlap is forgiven, so a
                    // right edge at 100.4 still clears a left edge at 100, while one at 100.6 does
                    // not.
                    const bool apart = a.right <= b.left + 0.5f || b.right <= a.left + 0.5f ||
                                       a.top <= b.bottom + 0.5f || b.top <= a.bottom + 0.5f;
                    EXPECT_TRUE(apart) << a.name << " lies over " << b.name;
                }
            }
        }
    }
}
