// The reset button's countdown.
#include <gtest/gtest.h>

#include "engine/ui/ui.hpp"
#include "engine/world.hpp"
#include "progress/reset_progress_script.hpp"
#include "progress/save_control.hpp"

using qx::ResetProgressScript;

namespace {

class ResetButton : public ::testing::Test {
protected:
    // The object stays inactive until the label and the hook are wired, so the script first
    // becomes active with both in place.
    ResetButton() {
        engine::GameObject& button = world.create_object("ResetButton");
        button.set_active(false);
        label = &button.add_component<engine::TextLabel>();
        script = &button.add_component<ResetProgressScript>();
        script->buttonText = label;
        script->onResetConfirmed = [this] { ++resets; };
        button.set_active(true);
    }
    void press() { script->ResetProgress(); }
    void wait(float seconds) {
        // Counts 60 frames to the second and rounds to the nearest, so 1.4 s becomes 84 steps.
        for (int frames = static_cast<int>(seconds * 60 + 0.5f); frames > 0; --frames) {
            world.step(engine::World::kHeadlessFrame);
        }
    }

    engine::World world;
    engine::TextLabel* label = nullptr;
    ResetProgressScript* script = nullptr;
    int resets = 0;
};

}  // namespace

// One second between presses keeps the countdown armed; the hook fires on the fourth press, not
// when the label reaches "1".
TEST_F(ResetButton, FourQuickPressesCountDownAndReset) {
    EXPECT_EQ(label->text, "Reset progress");
    const char* labels[] = {"3", "2", "1"};
    for (const char* expected : labels) {
        press();
        EXPECT_EQ(label->text, expected);
        EXPECT_EQ(resets, 0);
        wait(1.0f);
    }
    press();
    EXPECT_EQ(resets, 1);
}

// One press short of the reset, the wait restores the full count of 3, so the next press begins
// again at "3".
TEST_F(ResetButton, APauseLongerThanTheArmedTimeStartsOver) {
    press();
    press();
    press();
    EXPECT_EQ(label->text, "1");
    wait(2.0f);
    EXPECT_EQ(label->text, "Reset progress");
    EXPECT_EQ(script->clickCount, 3);
    EXPECT_EQ(script->resetClicksTimer, 0);
    press();
    EXPECT_EQ(label->text, "3");
    EXPECT_EQ(resets, 0);
}

// Brackets the armed time: still armed after 84 frames, disarmed after 96.
TEST_F(ResetButton, StaysArmedUntilTheTimeHasRunOut) {
    press();
    wait(1.4f);
    EXPECT_EQ(label->text, "3");
    wait(0.2f);
    EXPECT_EQ(label->text, "Reset progress");
}

// No frame is stepped here, so the disarming comes from the reactivation and not from the timer.
TEST_F(ResetButton, ReopeningTheWindowDisarms) {
    press();
    press();
    script->game_object().set_active(false);
    script->game_object().set_active(true);
    EXPECT_EQ(label->text, "Reset progress");
    EXPECT_EQ(script->clickCount, 3);
    press();
    EXPECT_EQ(label->text, "3");
}

// The script is already enabled when the language is set, so it is switched off and on to make it
// write the label again.
TEST_F(ResetButton, TheLabelIsTranslated) {
    auto& store = world.create_object("SaveControl").add_component<qx::SaveControl>();
    store.languageChosen = 4;
    script->set_enabled(false);
    script->set_enabled(true);
    EXPECT_EQ(label->text, "Resetuj postęp");
}

// Five presses go past the fourth, where the empty hook would be called.
TEST_F(ResetButton, WorksWithoutALabelOrAHook) {
    script->buttonText = {};
    script->onResetConfirmed = nullptr;
    for (int i = 0; i < 5; ++i) press();
    wait(2.0f);
    EXPECT_EQ(script->clickCount, 3);
}
