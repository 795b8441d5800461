// The menu strip, the options panel and the back key, closing on a tap outside, the
// language buttons, the progress reset and quitting.
#include "menus/menu_world.hpp"

#include "localisation/language_manager.hpp"
#include "menus/options_window.hpp"
#include "progress/reset_progress_script.hpp"
#include "scenes/story_world.hpp"

using namespace qx;
using qx::testing::MenuWorld;

namespace {

// GoogleTest builds a new fixture for each test, so every test starts in its own world with LVL3
// just opened and the strip put away at x -140.
struct Menu : ::testing::Test {
    Menu() {
        w.add_quick("LVL3", 3);
        w.open("LVL3");
    }
    float strip_x() { return w.strip().transform().local_position().x; }
    // Reads the text under a credit's Role child. The credit must have that child with a TextLabel
    // on it, since neither lookup is checked here.
    std::string role(const engine::Ref<engine::GameObject>& credit) {
        return credit->find_child("Role")->get_component<engine::TextLabel>()->text;
    }
    MenuWorld w;
};

}  // namespace

TEST_F(Menu, TheStripSlidesOutWithTheMenuButtonAndBackWithItOrATapOutside) {
    EXPECT_FLOAT_EQ(strip_x(), -140);
    w.tap("MenuButton");
    // The slide takes 0.2 seconds, so this wait is just long enough for the strip to cover the 222
    // units from -140 to 82.
    w.seconds(0.2f);
    EXPECT_NEAR(strip_x(), 82, 1e-3);
    w.tap("MenuButton");
    w.seconds(0.2f);
    EXPECT_NEAR(strip_x(), -140, 1e-3);
    w.tap("MenuButton");
    w.seconds(0.25f);
    w.tap(*w.strip().find_child("Strip"));  // a tap on the strip itself leaves it out
    w.seconds(0.25f);
    EXPECT_NEAR(strip_x(), 82, 1e-3);
    w.tap_at(w.outside());
    w.seconds(0.25f);
    EXPECT_NEAR(strip_x(), -140, 1e-3);
}

TEST_F(Menu, ATapOutsideClosesTheStripAsSoonAsItHasComeOutTo130) {
    w.gm->ShowMenu();
    // In the next frame the tap-outside check runs before the strip has moved.
    w.press(w.outside());
    // One frame of the slide is enough to carry the strip from -140 to the -130 limit or beyond.
    // The press itself did not close it, because the check still saw the strip at its old place.
    EXPECT_GE(strip_x(), -130);
    w.release();
    EXPECT_LT(strip_x(), 82);  // still on its way out
    // The strip now stands beyond -130 when the check runs, so this second tap turns it back
    // although its slide out has not ended.
    w.tap_at(w.outside());
    w.seconds(0.2f);
    EXPECT_NEAR(strip_x(), -140, 1e-3);
}

// Pins the limit from both sides: at -131 a tap outside leaves the strip where it is, and at -130
// exactly it already closes it.
TEST_F(Menu, ATapOutsideClosesTheStripOnlyFrom130On) {
    struct Case {
        float x;
        bool closes;
    };
    w.seconds(0.25f);  // the strip's close at the level's start is over
    for (const Case c : {Case{-135, false}, Case{-131, false}, Case{-130, true}, Case{0, true}}) {
        SCOPED_TRACE(c.x);
        // Placing the strip by hand gives the check an exact x. No slide may be running at this
        // point, or it would move the strip off that x; the quarter second after each tap outlasts
        // the 0.2 second close.
        w.strip().transform().set_local_position({c.x, 0, 0});
        w.tap_at(w.outside());
        w.seconds(0.25f);
        EXPECT_NEAR(strip_x(), c.closes ? -140 : c.x, 1e-3);
    }
}

// Runs each slide and counts the frames until the panel arrives. The cases depend on their order:
// ShowMenu is a toggle, so the second call brings the strip back, and each panel must be in before
// its way out can be timed.
TEST_F(Menu, EachPanelSlidesInItsOwnTime) {
    struct Case {
        const char* what;
        void (GameManager::*slide)();
        engine::GameObject& (MenuWorld::*panel)();
        bool across;  // the strip slides across, the panels up and down
        float to, seconds;
    };
    const Case cases[] = {
        {"the strip out", &GameManager::ShowMenu, &MenuWorld::strip, true, 82, 0.2f},
        {"the strip back", &GameManager::ShowMenu, &MenuWorld::strip, true, -140, 0.2f},
        {"the options in", &GameManager::ShowOptions, &MenuWorld::options, false, 80, 0.3f},
        {"the options out", &GameManager::HideOptions, &MenuWorld::options, false, 600, 0.3f},
        {"the levels in", &GameManager::ShowLevels, &MenuWorld::levels, false, -210, 0.3f},
        {"the levels out", &GameManager::HideLevels, &MenuWorld::levels, false, -600, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        (w.gm->*c.slide)();
        engine::Transform& t = (w.*c.panel)().transform();
        // Steps the world until the panel is within 0.001 of its goal on the axis it moves along,
        // and gives the number of frames that took.
        const int frames = w.until([&] {
            const engine::Vec3 at = t.local_position();
            return std::abs((c.across ? at.x : at.y) - c.to) < 1e-3f;
        });
        // At 60 frames a second, 0.2 seconds is 12 frames and 0.3 seconds is 18. The margin of one
        // and a half frames accepts 11 to 13 and 17 to 19.
        EXPECT_NEAR(static_cast<float>(frames) / 60.0f, c.seconds, 1.5f / 60.0f);
    }
}

TEST_F(Menu, TheBackKeyTogglesTheOptionsOncePerPress) {
    w.press_back_key();
    EXPECT_TRUE(w.options().active_self());
    // The back key raises this flag as well as opening the options. It has dropped again by the
    // check after the wait below.
    EXPECT_TRUE(w.gm->quitting);
    w.press_back_key();  // reported again in the very next frame: the same press
    w.seconds(0.4f);
    EXPECT_TRUE(w.options().active_self());
    EXPECT_FALSE(w.gm->quitting);
    EXPECT_NEAR(w.options().transform().local_position().y, 80, 1e-3);

    w.press_back_key();  // closes them
    w.seconds(0.4f);
    EXPECT_FALSE(w.options().active_self());
    EXPECT_NEAR(w.options().transform().local_position().y, 600, 1e-3);

    // Two presses with one frame between them: the first opens, the second closes.
    w.press_back_key();
    // This single frame without the key is what makes the next press a new one; without it the
    // press would count as the same one, as above.
    w.frames(1);
    w.press_back_key();
    w.seconds(0.4f);
    // The second press comes while the options are still sliding in, and it must turn them round
    // rather than be lost.
    EXPECT_FALSE(w.options().active_self());
}

TEST_F(Menu, ATapOnTheOptionsLeavesThemOpenAndATapElsewhereClosesThemEvenWhileTheLevelsStay) {
    w.gm->ShowOptions();
    w.seconds(0.35f);
    w.tap(w.options());
    w.seconds(0.35f);
    EXPECT_TRUE(w.options().active_self());
    // With this flag off, a tap outside must still close the options.
    w.gm->canHideOptions = false;
    w.tap_at(w.outside());
    w.seconds(0.35f);
    EXPECT_FALSE(w.options().active_self());
}

TEST_F(Menu, TheStripOpensTheOptionsAndTheLevelSelect) {
    w.tap("MenuButton");
    w.seconds(0.25f);
    w.tap("OptionsButton");
    w.seconds(0.35f);
    EXPECT_TRUE(w.options().active_self());
    w.tap("OptionsButton");  // the press closes them; the click finds them closing and closes them
    w.seconds(0.35f);
    EXPECT_FALSE(w.options().active_self());
    w.tap("LevelsButton");
    w.seconds(0.35f);
    EXPECT_TRUE(w.levels().active_self());
}

TEST_F(Menu, ALanguagePickRelabelsTheOptionsAtOnceAndIsStored) {
    auto& reset = *w.gm->optionsMenu->get_component<OptionsWindow>()->ResetButton;
    auto* window = w.gm->optionsMenu->get_component<OptionsWindow>();
    // The label is looked up before the options are shown, and the same pointer is then used to
    // see the text change in place.
    engine::TextLabel* resetLabel = reset.get_component_in_children<engine::TextLabel>(true);
    EXPECT_EQ(resetLabel->text, "Reset progress");
    EXPECT_EQ(role(window->DunseText), "Game Design, Art Direction, Sounds");
    w.gm->ShowOptions();
    w.seconds(0.35f);
    w.tap("Language4");
    // A pick has to reach both the static that the running game uses and the store that holds the
    // player's progress.
    EXPECT_EQ(GameManager::languageChosen, 4);
    EXPECT_EQ(w.store->languageChosen, 4);
    EXPECT_EQ(resetLabel->text, "Resetuj postęp");
    EXPECT_EQ(role(window->ZelmText), "Piksele kładł");
    EXPECT_EQ(role(window->VarnoText), "Kodził, Narzędzia robił");
    EXPECT_EQ(role(window->ObriltText), "Kodził, Pomagał z designem");
    EXPECT_EQ(role(window->DunseText), "Kładł design, Nadzorował, Polerował");
    // Exactly one button may carry the clicked sprite. After picking 4, that is button 4 and all
    // the others show the plain one.
    for (size_t i = 0; i < w.gm->languageBtns.size(); ++i) {
        EXPECT_EQ(w.gm->languageBtns[i]->get_component<engine::Image>()->sprite,
                  i == 4 ? w.gm->clickedLangaugeBtn : w.gm->langaugeBtn);
    }
    EXPECT_TRUE(w.options().active_self());  // a pick is a tap on the panel

    // An index below zero falls back to language 0, English, and the highlight moves with it from
    // button 4 to button 0.
    w.gm->ClickLanguage(-1);
    EXPECT_EQ(GameManager::languageChosen, 0);
    EXPECT_EQ(resetLabel->text, "Reset progress");
    EXPECT_EQ(w.gm->languageBtns[0]->get_component<engine::Image>()->sprite, w.gm->clickedLangaugeBtn);
    EXPECT_EQ(w.gm->languageBtns[4]->get_component<engine::Image>()->sprite, w.gm->langaugeBtn);
}

TEST(MenuAcrossRuns, ALanguagePickReachesTheProgressFileAndTheNextRunSpeaksIt) {
    const std::filesystem::path folder = qx::testing::fresh_data_folder("language-pick");
    {
        // The first run lives in its own block so that it is gone before the second one opens the
        // same folder.
        qx::testing::GameRun run(folder);
        run.start();
        run.until([&] { return run.gm->preparedScene; });
        run.gm->ClickLanguage(7);
    }
    qx::testing::GameRun next(folder);
    next.start();
    next.until([&] { return next.gm->preparedScene; });
    // GameManager's value is static and belongs to no single run, so the second run's own store is
    // checked beside it.
    EXPECT_EQ(next.store->languageChosen, 7);
    EXPECT_EQ(GameManager::languageChosen, 7);
    EXPECT_EQ(next.gm->languageBtns[7]->get_component<engine::Image>()->sprite, next.gm->clickedLangaugeBtn);
    EXPECT_EQ(LanguageManager::GetTranslated(LanguageManager::RESET_PROGRESS), "Сбросить прогресс");
    std::filesystem::remove_all(folder);
}

TEST_F(Menu, TheResetButtonCountsDownAndItsFourthPressWipesTheProgressAndStartsAtTheFirstLevel) {
    // Marks levels 0 to 11 as won, which LastWonLevel reports as 12.
    w.won_up_to(12);
    w.gm->ShowOptions();
    w.seconds(0.35f);
    engine::GameObject& reset = w.object("ResetButton");
    engine::TextLabel* label = reset.get_component_in_children<engine::TextLabel>(true);
    // The first three presses only count down. None of them may ask for a scene load, and the
    // progress must still be whole after the third.
    for (const char* count : {"3", "2", "1"}) {
        w.tap(reset);
        EXPECT_EQ(label->text, count);
        EXPECT_FALSE(w.world.scenes().load_pending());
    }
    EXPECT_EQ(w.store->LastWonLevel(), 12);
    w.tap(reset);
    EXPECT_EQ(w.store->LastWonLevel(), 0);
    // The wipe shows at once, but the load of the first level needs a frame to be carried out.
    w.frames(1);
    EXPECT_TRUE(w.log.contains("Preparing scene 'LVL0'"));
    EXPECT_EQ(w.gm->currentLvl, 0);
    w.seconds(0.35f);
    EXPECT_FALSE(w.options().active_self());
}

TEST_F(Menu, TheQuitButtonQuitsExceptOnIphonesAndWhileTheBackKeyIsDown) {
    // The exit button is hidden in this world, so the test calls QuitApplication directly instead
    // of tapping.
    EXPECT_FALSE(w.gm->exitBtn->active_self());
    w.gm->quitting = true;
    w.gm->QuitApplication();
    EXPECT_FALSE(w.world.app().quit_requested());
    w.gm->quitting = false;
    // The flag is static and would outlive this test, so it is put back right after the call. The
    // last call below also needs it off.
    GameManager::IS_IOS = true;
    w.gm->QuitApplication();
    GameManager::IS_IOS = false;
    EXPECT_FALSE(w.world.app().quit_requested());
    w.gm->QuitApplication();
    EXPECT_TRUE(w.world.app().quit_requested());
}

// On Android the helper's taps are sent as touches, one frame began and one frame ended, instead
// of mouse presses.
TEST(MenuOnPhones, FingersWorkTheStripAndATouchOutsideClosesIt) {
    MenuWorld w(engine::Platform::android);
    w.add_quick("LVL3", 3);
    w.open("LVL3");
    w.tap("MenuButton");
    w.seconds(0.25f);
    EXPECT_NEAR(w.strip().transform().local_position().x, 82, 1e-3);
    w.tap("LevelsButton");
    w.seconds(0.35f);
    EXPECT_TRUE(w.levels().active_self());
    // A single touch outside closes both the level select and the strip; the wait covers the
    // longer of the two slides, 0.3 seconds.
    w.tap_at(w.outside());
    w.seconds(0.35f);
    EXPECT_FALSE(w.levels().active_self());
    EXPECT_NEAR(w.strip().transform().local_position().x, -140, 1e-3);
}
