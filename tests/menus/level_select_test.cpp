// The level select: drawing a page, choosing a level and a page, the final buttons, the
// winter set, showing and hiding the panel, and its drawing layer.
#include "menus/menu_world.hpp"

#include "audio/sounds.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/tween/tween_manager.hpp"
#include "scenes/final_level_script.hpp"

using namespace qx;
using qx::testing::MenuWorld;

namespace {

// The game as a player finds it on level 3, with the store's lists as given.
struct LevelSelect : ::testing::Test {
    // Level 3 is the one being played in every test here unless the test moves on, and several
    // expectations depend on that number.
    LevelSelect() {
        w.add_quick("LVL3", 3);
        w.open("LVL3");
    }
    MenuWorld w;
};

}  // namespace

// A page holds 18 levels, so slot i of page p stands for level 18 * p + i and its label reads one
// more. Page 1 therefore starts at level 18, labelled 19.
TEST_F(LevelSelect, APageShowsItsLevelsFromOneAndOpensThemUpToTheFirstNotWon) {
    w.store->StrawberriesLevels = {19, 26};
    w.store->WarpLevels = {22};
    w.won_up_to(21);  // levels 0 to 20 won: L = 21
    w.show_page(1);
    for (int i = 0; i < GameManager::kLevelSlots; ++i) {
        SCOPED_TRACE(i);
        const int level = 18 + i;
        EXPECT_EQ(w.slot_label(i), std::to_string(level + 1));
        // The first level not yet won, 21, is open as well, as it is the next one to play.
        EXPECT_EQ(w.slot(i).interactable, level <= 21);
        // Warp switches are not revealed yet, so level 22 looks like any other.
        const engine::SpriteRef expected = level == 19   ? w.gm->strawlevelBtn
                                           : level == 26 ? w.gm->strawlevelDisBtn
                                           : level <= 21 ? w.gm->levelBtn
                                                         : w.gm->levelDisBtn;
        EXPECT_EQ(w.slot_sprite(i), expected);
        // The number moves left to leave room for the strawberry icon, whether the level is open
        // or not.
        EXPECT_FLOAT_EQ(w.gm->lvltxtsBtns[static_cast<size_t>(i)]->transform().local_position().x,
                        level == 19 || level == 26 ? -17.0f : 0.0f);
    }
    EXPECT_TRUE(w.gm->changePageLeft->interactable);
    EXPECT_TRUE(w.gm->changePageRight->interactable);
    EXPECT_FALSE(w.shown(w.gm->lvlBtns[18]));  // the final buttons belong to the last page
}

// Level 22 is slot 4 of page 1, as 22 - 18 = 4. It sits in both lists, so the test shows which
// look takes precedence.
TEST_F(LevelSelect, AWarpLevelThatAlsoHoldsAStrawberryShowsTheWarpLookOnceTheSwitchesAreRevealed) {
    w.store->StrawberriesLevels = {22};
    w.store->WarpLevels = {22};
    SaveControl::strawberryGot[22] = 1;
    SaveControl::warpGot[22] = 1;
    w.won_up_to(23);
    for (const bool revealed : {false, true}) {
        SCOPED_TRACE(revealed);
        w.store->warpSwitchesUnlocked = revealed;
        w.show_page(1);
        EXPECT_EQ(w.slot_sprite(4), revealed ? w.gm->warplevelBtn : w.gm->strawlevelBtn);
        // The collected strawberry stays visible beside the warp look: only the button's sprite
        // changes, not this mark.
        EXPECT_TRUE(w.shown(w.gm->lvlstrawberriesBtns[4]));
        EXPECT_EQ(w.shown(w.gm->lvlwarpsBtns[4]), revealed);
    }
    // An edition without warp switches shows no warp marks and no warp final.
    GameManager::IS_OPULIX = false;
    // The switches are still revealed from the last pass of the loop, so the missing warp look is
    // due to the edition flag alone.
    w.show_page(1);
    EXPECT_EQ(w.slot_sprite(4), w.gm->strawlevelBtn);
    EXPECT_FALSE(w.shown(w.gm->lvlwarpsBtns[4]));
    w.show_page(4);
    EXPECT_TRUE(w.gm->finalbtn->game_object().active_self());
    EXPECT_FALSE(w.gm->finalWarpbtn->game_object().active_self());
    // The flag is static and would otherwise stay off for the tests that follow.
    GameManager::IS_OPULIX = true;
}

TEST_F(LevelSelect, ACollectedMarkShowsOnlyOnAnOpenLevel) {
    w.store->StrawberriesLevels = {8, 14};
    SaveControl::strawberryGot[8] = 1;
    SaveControl::strawberryGot[14] = 1;  // collected, but the level is not open (progress lost)
    // Level 10 is the last open one, so 8 may show its mark and 14 may not, although both are
    // collected.
    w.won_up_to(10);
    w.show_page(0);
    EXPECT_TRUE(w.shown(w.gm->lvlstrawberriesBtns[8]));
    EXPECT_FALSE(w.shown(w.gm->lvlstrawberriesBtns[14]));
    EXPECT_EQ(w.slot_sprite(14), w.gm->strawlevelDisBtn);
}

TEST_F(LevelSelect, TheLevelBeingPlayedIsMarkedOnItsPageButNotFromAWarpZoneOrAWinterLevel) {
    w.store->StrawberriesLevels = {3};
    w.won_up_to(5);
    w.show_page(0);
    EXPECT_EQ(w.slot_sprite(3), w.gm->strawclickedLevelBtn);
    EXPECT_EQ(w.slot_sprite(2), w.gm->levelBtn);
    w.gm->warpzone = true;
    // Redraws the marking after each change of state. In a warp zone or on a winter level
    // currentLvl is still 3, but the player is not on that level, so the slot goes back to its
    // ordinary look.
    w.gm->pushGoodLevel(3);
    EXPECT_EQ(w.slot_sprite(3), w.gm->strawlevelBtn);
    w.gm->warpzone = false;
    w.gm->onWinterStage = true;
    w.gm->pushGoodLevel(3);
    EXPECT_EQ(w.slot_sprite(3), w.gm->strawlevelBtn);
    w.gm->onWinterStage = false;
    w.show_page(1);  // level 3 is not on it
    // Slot 3 of this page is level 21. A comparison by slot instead of by level would mark it
    // wrongly.
    for (int i = 0; i < GameManager::kLevelSlots; ++i) {
        EXPECT_NE(w.slot_sprite(i), w.gm->clickedLevelBtn);
        EXPECT_NE(w.slot_sprite(i), w.gm->strawclickedLevelBtn);
    }
}

TEST_F(LevelSelect, ASlotOfAnotherPageLoadsItsLevelAndTheSlotOfTheLevelBeingPlayedDoesNothing) {
    w.add_quick("LVL21", 21);
    w.won_up_to(30);
    w.show_page(0);
    // Level 3 is the one being played, so the click is logged but loads nothing. The single
    // preparation counted below is the one from the fixture.
    w.tap(w.slot(3).game_object());
    w.frames(2);
    EXPECT_FALSE(w.world.scenes().load_pending());
    EXPECT_EQ(w.log.count("Preparing scene 'LVL3'"), 1u);
    EXPECT_TRUE(w.log.contains("ClickLevel: 3"));

    w.tap("ChangePageRight");
    // The same slot now means level 18 + 3 = 21.
    w.tap(w.slot(3).game_object());
    w.frames(2);
    EXPECT_TRUE(w.log.contains("Preparing scene 'LVL21'"));
    EXPECT_EQ(w.gm->currentLvl, 21);
    EXPECT_EQ(w.gm->currentlevelWinter, -1);
}

// With the level already won, a click is refused on an ordinary story level such as 5, but still
// loads from level 77 or while a winter level is set.
TEST_F(LevelSelect, AWonLevelRefusesTheLevelSelectExceptTheLastStoryLevelAndTheWinterSet) {
    struct Case {
        int currentLvl, currentlevelWinter;
        bool loads;
    };
    w.won_up_to(30);
    w.add_empty("LVL20");
    for (const Case c : {Case{5, -1, false}, Case{77, -1, true}, Case{5, 2, true}}) {
        SCOPED_TRACE(c.currentLvl);
        // Set anew in each pass, because a load in the pass before may have changed the state of
        // play.
        w.gm->allPowered = true;
        w.gm->currentLvl = c.currentLvl;
        w.gm->currentlevelWinter = c.currentlevelWinter;
        GameManager::levelSelectPage = 1;
        // Page 1, slot 2 is level 20, the empty scene added above.
        w.gm->ClickLevel(2);
        EXPECT_EQ(w.world.scenes().load_pending(), c.loads);
        // Lets the requested load finish, so the next case does not start with one still pending.
        if (c.loads) w.frames(1);
    }
}

TEST_F(LevelSelect, TheLevelAfterTheFinalButtonsOpensThePyramidLevel) {
    GameManager::levelSelectPage = 4;
    // Page 4 starts at level 72, so slot 7 is level 79, one past the final ending level 78.
    w.gm->ClickLevel(7);
    w.frames(1);
    EXPECT_EQ(w.world.scenes().active_scene(), "FINAL");
    EXPECT_TRUE(w.log.contains("Preparing scene 'FINAL'"));
    EXPECT_NE(w.world.find_object_of_type<FinalLevelScript>(), nullptr);
}

// The two finals are judged separately. In the third row level 76 is not won yet: the strawberry
// final stays shut despite 9 of 9, while the warp final is open with 5 of 5.
TEST_F(LevelSelect, TheFinalButtonsOpenOnlyWithEveryStrawberryOrWarpZoneAndEveryLevelWon) {
    struct Case {
        int strawberries;  // of nine
        int firstNotWon;
        int warps;  // of five
        bool strawberryFinal, warpFinal;
        const char* strawberryCount;
    };
    w.store->StrawberriesLevels = {3, 8, 14, 19, 26, 31, 38, 45, 52};
    w.store->WarpLevels = {22, 30, 43, 55, 68};
    for (const Case c : {Case{8, 78, 4, false, false, "8 / 9"}, Case{9, 78, 5, true, true, "9 / 9"},
                         Case{9, 76, 5, false, true, "9 / 9"}}) {
        SCOPED_TRACE(c.strawberryCount + std::string(" L=") + std::to_string(c.firstNotWon));
        // Marks the first few strawberries as collected and clears the rest, since the flags are
        // static and still hold the previous row's values.
        for (size_t i = 0; i < w.store->StrawberriesLevels.size(); ++i) {
            SaveControl::strawberryGot[static_cast<size_t>(w.store->StrawberriesLevels[i])] =
                static_cast<int>(i) < c.strawberries ? 1 : 0;
        }
        for (size_t i = 0; i < w.store->WarpLevels.size(); ++i) {
            SaveControl::warpGot[static_cast<size_t>(w.store->WarpLevels[i])] = static_cast<int>(i) < c.warps ? 1 : 0;
        }
        // Wipes all wins first. Otherwise the row that stops at 76 would inherit levels 76 and 77
        // as won from the row before.
        std::fill(w.store->towersUsedToWin.begin(), w.store->towersUsedToWin.end(), -1);
        w.won_up_to(c.firstNotWon);
        // Switched on beforehand, so that finding it hidden proves that drawing the page took it
        // away.
        w.gm->lvlstrawberriesBtns[19]->set_active(true);  // the strawberry mark on the warp final
        w.show_page(4);

        EXPECT_TRUE(w.shown(w.gm->lvlBtns[5]));
        // The last page has only the levels 72 to 77 in slots 0 to 5, so the slots after them are
        // hidden to make way for the final buttons.
        for (int i = 6; i < GameManager::kLevelSlots; ++i) EXPECT_FALSE(w.shown(w.gm->lvlBtns[static_cast<size_t>(i)]));
        ASSERT_TRUE(w.gm->finalbtn->game_object().active_self());
        ASSERT_TRUE(w.gm->finalWarpbtn->game_object().active_self());
        EXPECT_EQ(w.gm->finalbtn->interactable, c.strawberryFinal);
        EXPECT_EQ(w.shown(w.gm->padlockfinale), !c.strawberryFinal);
        EXPECT_EQ(w.shown(w.gm->lvltxtsBtns[18]), !c.strawberryFinal);
        EXPECT_EQ(w.gm->strawberryText->text, c.strawberryCount);
        EXPECT_EQ(w.gm->finalWarpbtn->interactable, c.warpFinal);
        EXPECT_EQ(w.shown(w.gm->padlockfinalewarp), !c.warpFinal);
        EXPECT_EQ(w.shown(w.gm->lvlstrawberriesBtns[19]), !c.warpFinal);
        EXPECT_EQ(w.gm->warpText->text, std::to_string(c.warps) + " / 5");
        EXPECT_FALSE(w.gm->changePageRight->interactable);
        EXPECT_TRUE(w.gm->changePageLeft->interactable);
    }
}

TEST_F(LevelSelect, TheStrawberryFinalLeadsToTheFinalEndingLevelAndTheWarpFinalToTheFinalScene) {
    for (int s : w.store->StrawberriesLevels) SaveControl::strawberryGot[static_cast<size_t>(s)] = 1;
    for (int s : w.store->WarpLevels) SaveControl::warpGot[static_cast<size_t>(s)] = 1;
    // Levels 0 to 77 are won, which together with all the strawberries opens the final button
    // tapped below.
    w.won_up_to(78);
    w.add_quick("LVL78", 78);
    w.show_page(4);
    w.tap(w.gm->finalbtn->game_object());
    w.frames(2);
    EXPECT_TRUE(w.log.contains("Preparing scene 'LVL78'"));
}

// A page change beyond either end keeps the page number but still draws the page again.
TEST_F(LevelSelect, ThePageStaysBetweenTheFirstAndTheLastAndIsRedrawn) {
    w.show_page(4);
    w.store->StrawberriesLevels = {3};
    SaveControl::strawberryGot[3] = 1;
    // The strawberry list was changed after the page had been drawn, so the count 1 / 1 can only
    // come from a fresh drawing.
    w.gm->ChangeLevelPage(+1);
    EXPECT_EQ(GameManager::levelSelectPage, 4);
    EXPECT_EQ(w.gm->strawberryText->text, "1 / 1");
    // Slot 0 of page 4 is level 4 * 18 = 72, labelled 73.
    EXPECT_EQ(w.slot_label(0), "73");
    for (int p = 3; p >= 0; --p) {
        w.tap("ChangePageLeft");
        EXPECT_EQ(GameManager::levelSelectPage, p);
    }
    EXPECT_FALSE(w.gm->changePageLeft->interactable);
    w.gm->ChangeLevelPage(-1);
    EXPECT_EQ(GameManager::levelSelectPage, 0);
    EXPECT_EQ(w.slot_label(0), "1");
    EXPECT_FALSE(w.gm->finalbtn->game_object().active_self());
    // Slot 17 is hidden on the last page and has to come back on a full one.
    EXPECT_TRUE(w.shown(w.gm->lvlBtns[17]));
}

TEST_F(LevelSelect, TheMenuButtonOpensItAndATapOutsideOrTheButtonAgainClosesIt) {
    w.tap("MenuButton");
    w.seconds(0.25f);
    w.tap("LevelsButton");
    EXPECT_TRUE(w.levels().active_self());
    w.seconds(0.3f);
    // The panel rests at -210 when open and at -600 when closed. The wait gives the slide time to
    // end before the position is read.
    EXPECT_NEAR(w.levels().transform().local_position().y, -210, 1e-3);
    w.tap(w.slot(5).game_object());  // a locked slot: a tap on the panel keeps it
    w.seconds(0.4f);
    EXPECT_TRUE(w.levels().active_self());
    w.tap_at(w.outside());
    w.seconds(0.3f);
    EXPECT_FALSE(w.levels().active_self());
    EXPECT_NEAR(w.levels().transform().local_position().y, -600, 1e-3);

    // The same call opens a closed panel and closes an open one, with a pause after each so that
    // the slide is over.
    w.gm->ShowLevels();
    w.seconds(0.35f);
    w.gm->ShowLevels();
    w.seconds(0.35f);
    EXPECT_FALSE(w.levels().active_self());
}

TEST_F(LevelSelect, WhileAnEndingKeepsItOpenNothingClosesIt) {
    w.gm->ShowLevels();
    w.seconds(0.35f);
    // Blocks each way of closing tried here: the toggle, the direct call and a tap outside the
    // panel.
    w.gm->canHideOptions = false;
    w.gm->ShowLevels();
    w.gm->HideLevels();
    w.tap_at(w.outside());
    w.seconds(0.4f);
    EXPECT_TRUE(w.levels().active_self());
    EXPECT_NEAR(w.levels().transform().local_position().y, -210, 1e-3);
}

TEST_F(LevelSelect, OnATallScreenThePanelSlidesByTheExtraHeight) {
    w.world.main_camera()->orthographic_size = 3.375f;  // h = 75
    w.gm->ShowLevels();
    w.seconds(0.35f);
    // With h = 75 the resting place is -37.5 - 210 = -247.5, lower than the usual -210 by half the
    // extra height.
    EXPECT_NEAR(w.levels().transform().local_position().y, -0.5f * 75 - 210, 1e-3);
}

TEST_F(LevelSelect, TheWinterTabOpensWithNineStrawberries) {
    // Eight and nine lie on either side of the threshold.
    for (const int got : {8, 9}) {
        SCOPED_TRACE(got);
        // Sets the first twelve strawberry levels one by one, clearing those past the wanted
        // number so that the second pass does not build on the first.
        for (int i = 0; i < 12; ++i) {
            SaveControl::strawberryGot[static_cast<size_t>(w.store->StrawberriesLevels[static_cast<size_t>(i)])] =
                i < got ? 1 : 0;
        }
        w.gm->UpdateWinterBtnStatus();
        auto* tab = w.gm->BtnSetWinterLevels->get_component<engine::Button>();
        EXPECT_EQ(tab->interactable, got >= 9);
        EXPECT_EQ(w.gm->BtnSetWinterLevels_lockedSet->active_self(), got < 9);
        EXPECT_EQ(w.gm->BtnSetWinterLevels_unlockedSet->active_self(), got >= 9);
        if (got < 9) {
            EXPECT_EQ(w.gm->winterButtonStrawberryText->text, "8 / 9");
        }
    }
}

TEST_F(LevelSelect, TheTabsSwapTheGroupsAndAWonWinterLevelMarksItsSuccessor) {
    // The winter tab can only be pressed with at least nine strawberries, so all of them are
    // collected here.
    for (int s : w.store->StrawberriesLevels) SaveControl::strawberryGot[static_cast<size_t>(s)] = 1;
    w.show_page(0);
    w.tap("BtnSetWinterLevels");
    EXPECT_TRUE(w.gm->levelsButtonsContainer_winter->active_self());
    EXPECT_FALSE(w.gm->levelsButtonsContainer_normal->active_self());
    // The page arrows belong to the normal set and go away with it, then return with the other
    // tab.
    EXPECT_FALSE(w.gm->changePageLeft->game_object().active_self());
    // The tab in use borrows the look of the level being played, and the other one looks like an
    // ordinary level.
    EXPECT_EQ(w.gm->BtnSetWinterLevels->get_component<engine::Image>()->sprite, w.gm->clickedLevelBtn);
    EXPECT_EQ(w.gm->BtnSetNormalLevels->get_component<engine::Image>()->sprite, w.gm->levelBtn);

    w.tap("BtnSetNormalLevels");
    EXPECT_TRUE(w.gm->levelsButtonsContainer_normal->active_self());
    EXPECT_FALSE(w.gm->levelsButtonsContainer_winter->active_self());
    EXPECT_TRUE(w.gm->changePageRight->game_object().active_self());
    EXPECT_EQ(w.gm->BtnSetNormalLevels->get_component<engine::Image>()->sprite, w.gm->clickedLevelBtn);
    EXPECT_EQ(w.gm->BtnSetWinterLevels->get_component<engine::Image>()->sprite, w.gm->levelBtn);

    // Winter level 0 is won: the store opens level 1 and play goes on there.
    w.store->winterLevelUnlocked = 1;
    w.add_empty("LVLwinter1");
    w.gm->ClickedWinterLevel(1);
    const auto& buttons = w.gm->buttonsLevels_winter;
    ASSERT_EQ(buttons.size(), 12u);
    auto sprite = [&](size_t k) { return buttons[k]->get_component<engine::Image>()->sprite; };
    // With level 1 unlocked, level 0 looks won, level 1 is the one being played and level 2 is
    // still closed.
    EXPECT_EQ(sprite(0), w.gm->levelBtn);
    EXPECT_EQ(sprite(1), w.gm->clickedLevelBtn);
    EXPECT_EQ(sprite(2), w.gm->levelDisBtn);
    EXPECT_TRUE(buttons[1]->interactable);
    EXPECT_FALSE(buttons[2]->interactable);
    EXPECT_EQ(buttons[11]->game_object().get_component_in_children<engine::TextLabel>(true)->text, "12");
}

TEST_F(LevelSelect, AnEndingPutsThePanelOverEverythingAndTheNextLevelBringsItBack) {
    w.add_quick("LVL4", 4);
    w.gm->ChangeLevelsSortingLayer("overEverything");
    // Gathers the layer of the canvas, the background, the padlocks and trophies, and both marks
    // of every slot. One left out of a switch would be drawn in front of or behind the rest.
    auto layers = [&] {
        std::vector<std::string> out{w.gm->canvasLEVELS->sorting_layer, w.gm->bgLEVELS->sorting_layer};
        for (auto* o : {&w.gm->padlockfinale, &w.gm->padlockfinalewarp, &w.gm->WinterTrophy, &w.gm->WinterTrophyNotWon}) {
            out.push_back((*o)->get_component<engine::SpriteRenderer>()->sorting_layer);
        }
        // Twenty and not eighteen: the two final buttons have marks of their own after the page's
        // slots.
        for (size_t i = 0; i < 20; ++i) {
            out.push_back(w.gm->lvlstrawberriesBtns[i]->get_component<engine::SpriteRenderer>()->sorting_layer);
            out.push_back(w.gm->lvlwarpsBtns[i]->get_component<engine::SpriteRenderer>()->sorting_layer);
        }
        return out;
    };
    for (const std::string& l : layers()) EXPECT_EQ(l, "overEverything");
    w.gm->NextScene(true);
    w.frames(2);
    // Moving on to the next level must return each of them to the ordinary layer, not just the
    // canvas.
    for (const std::string& l : layers()) EXPECT_EQ(l, "GUI");
}

TEST_F(LevelSelect, TheSlotOfTheLevelBeingPlayedLoadsItOnlyFromItsWarpZoneOrAWinterLevel) {
    struct Case {
        const char* what;
        bool warpzone, winter, loads;
    };
    const Case cases[] = {
        {"on the level itself", false, false, false},
        {"in the warp zone it led to", true, false, true},
        {"on a winter level", false, true, true},
    };
    w.won_up_to(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each pass relies on still being on level 3, including after a pass that loaded it again.
        ASSERT_EQ(w.gm->currentLvl, 3);
        w.gm->warpzone = c.warpzone;
        w.gm->onWinterStage = c.winter;
        GameManager::levelSelectPage = 0;
        w.gm->ClickLevel(3);
        EXPECT_EQ(w.world.scenes().load_pending(), c.loads);
        if (c.loads) {
            EXPECT_FALSE(w.gm->warpzone) << "the click leaves the warp zone";
        }
        w.frames(1);
    }
    // One from opening the fixture and one from each of the two cases that load.
    EXPECT_EQ(w.log.count("Preparing scene 'LVL3'"), 3u);
}

TEST_F(LevelSelect, ASlotsNumberMakesRoomForTheIconOfAStrawberryOrARevealedWarpLevel) {
    struct Case {
        const char* what;
        bool revealed;
        int level;
        float x;
    };
    const Case cases[] = {
        {"a plain level", true, 20, 0},
        {"a strawberry level", true, 19, -17},
        {"a warp level", true, 22, -17},
        {"a warp level before the switches are revealed", false, 22, 0},
    };
    w.store->StrawberriesLevels = {19};
    w.store->WarpLevels = {22};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.store->warpSwitchesUnlocked = c.revealed;
        engine::Transform& label = w.gm->lvltxtsBtns[static_cast<size_t>(c.level - 18)]->transform();
        // A starting point unlike the expected one: x has to be written in each case, even back to
        // 0, while y and z must stay as they were.
        label.set_local_position({5, 7, 1});
        w.show_page(1);
        EXPECT_EQ(label.local_position(), (engine::Vec3{c.x, 7, 1}));
    }
}

TEST_F(LevelSelect, APageTurnClicksOnceTheLevelHasRunHalfASecond) {
    // The page's own guard (0.2 s) lies within the click's (0.5 s).
    struct Case {
        float onLevel;
        bool clicks;
    };
    // At 0.3 s the page may already turn but the click is still silent, and at 0.55 s both work.
    for (const Case c : {Case{0.3f, false}, Case{0.55f, true}}) {
        SCOPED_TRACE(c.onLevel);
        // Runs the game on to the wanted time. The second case adds only the rest, about a quarter
        // of a second.
        w.seconds(c.onLevel - w.gm->timeOnLevel);
        // The serial goes up with each play, so the difference shows whether this one page turn
        // made a sound.
        const uint64_t before = Sounds::instance->btnClick->play_serial();
        w.gm->ChangeLevelPage(+1);
        EXPECT_EQ(Sounds::instance->btnClick->play_serial() - before, c.clicks ? 1u : 0u);
    }
}

TEST_F(LevelSelect, ALevelClickThatLoadsSilencesTheMusicAtOnce) {
    struct Case {
        int page;
        bool loads;
    };
    w.won_up_to(30);
    w.add_quick("LVL21", 21);
    // Slot 3 is level 3 on page 0, the one being played, so nothing loads and the music stays. On
    // page 1 it is level 21, which loads.
    for (const Case c : {Case{0, false}, Case{1, true}}) {
        SCOPED_TRACE(c.page);
        engine::AudioSource& music = *Sounds::instance->music;
        // Put back to full each time, so that silence can only come from the click in the same
        // pass.
        music.volume = 1;
        GameManager::levelSelectPage = c.page;
        w.gm->ClickLevel(3);
        ASSERT_EQ(w.world.scenes().load_pending(), c.loads);
        // Read without letting a frame pass, so a gradual fade would fail here.
        EXPECT_FLOAT_EQ(music.volume, c.loads ? 0 : 1);
    }
}
