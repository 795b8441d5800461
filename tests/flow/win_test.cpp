// Winning a level and what follows: the white cover, the win sound, the scene change,
// intermissions, the story's special levels, collectibles, winter levels and warp zones.
#include "support/play_world.hpp"

#include "effects/snow_effect_controller.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/tween_manager.hpp"
#include "scenes/full_screen_tint_script.hpp"
#include "scenes/year_splash_script.hpp"

using namespace qx;
using qx::testing::PlayWorld;
using qx::testing::play_fixture;

namespace {

// Plays the quick level's tower and steps to the frame of the win; returns that frame.
int64_t WinQuickLevel(PlayWorld& w) {
    w.drag_to(2, 2);
    // tintShown turns true on the frame of the win, which makes that frame the zero point for the
    // times the tests measure.
    w.until([&] { return w.gm->tintShown; });
    return w.world.time().frame_count();
}

// Counting frames keeps the time exact whatever waits lie between: 378 frames after the win are
// 6.3 s.
float SinceWin(PlayWorld& w, int64_t won) {
    return static_cast<float>(w.world.time().frame_count() - won) / 60.0f;
}

// Gives null when no cover exists. Look it up again after a scene change, since the next level has
// a cover of its own.
FullScreenTintScript* Cover(PlayWorld& w) { return w.world.find_object_of_type<FullScreenTintScript>(); }

// A scene with a single bare object, enough for a load by this name to find something to build.
void RegisterEmpty(PlayWorld& w, const std::string& scene) {
    w.world.scenes().register_scene(scene, [](engine::World& world) { world.create_object("Nothing"); });
}

}  // namespace

// The times run from the win: the sound at 2 s, the cover from 3.8 s, the next scene at 6.3 s.
// Player actions and the restart button are shut from the first of these frames until the new
// level opens.
TEST(Win, ARegularLevelCoversAfter3_8SoundsAfter2AndMovesOnAfter6_3Seconds) {
    PlayWorld w;
    w.add_quick("LVL5", 5);
    w.add_quick("LVL6", 6);
    w.open("LVL5");
    const int64_t won = WinQuickLevel(w);
    EXPECT_FALSE(GameManager::canDoActions);
    EXPECT_FALSE(w.restart().interactable);
    EXPECT_FLOAT_EQ(w.gm->powerUpTimeForSceneChange, 6.3f);
    FullScreenTintScript* cover = Cover(w);
    ASSERT_NE(cover, nullptr);
    auto* white = cover->get_component<engine::SpriteRenderer>();
    w.until([&] { return w.gm->playedWin; });
    EXPECT_NEAR(SinceWin(w, won), 2, 0.04);
    // SinceWin takes off the time already spent: with 2 s gone this steps 1.78 s and stops just
    // short of 3.8 s.
    w.seconds(3.8f - SinceWin(w, won) - 0.02f);
    // The cover exists from the win on but stays fully clear until its delay has passed.
    EXPECT_FLOAT_EQ(white->color.a, 0);
    w.seconds(0.2f);
    EXPECT_GT(white->color.a, 0);
    // About 0.18 s into the fade the white is still faint; a cover that switched on at once would
    // fail here.
    EXPECT_LT(white->color.a, 0.1f);
    w.until([&] { return w.log.contains("Preparing scene 'LVL6'"); });
    EXPECT_NEAR(SinceWin(w, won), 6.3, 0.04);
    EXPECT_EQ(w.gm->currentLvl, 6);
    // The array is indexed by level number and holds the towers used, here the single tower of the
    // quick level.
    EXPECT_EQ(w.store->towersUsedToWin[5], 1);
    EXPECT_EQ(w.store->LastWonLevel(), 0);  // levels 0 to 4 are still to be won
    // The next level starts under a cover that fades away in 2 s.
    ASSERT_NE(Cover(w), nullptr);
    EXPECT_FLOAT_EQ(Cover(w)->get_component<engine::SpriteRenderer>()->color.a, 1);
    EXPECT_TRUE(GameManager::canDoActions);
    EXPECT_FALSE(w.gm->tintShown);
    w.seconds(2.1f);
    EXPECT_EQ(Cover(w), nullptr);
}

TEST(Win, TheWinPutsOutTheRestartHintAndEveryHouseShowsItsBubbleAndLosesItsMarkersInTurn) {
    PlayWorld w;
    // One arc lights both houses of the top row at once.
    w.add_level("LVL5", w.folder.write("two.toml", R"(
board = """
.  cot  hut  .  .
.  .    E    .  .
.  .    .    .  .
.  .    .    .  .
"""
[settings]
level = 5
towerPrefab1 = "arc"
[house.cot]
needs = ["energy"]
[house.hut]
needs = ["energy"]
)"));
    w.open("LVL5");
    HouseScript* cot = w.house("cot");
    HouseScript* hut = w.house("hut");
    ASSERT_TRUE(cot && hut);
    // One need gives one marker, so index 0 is the whole list for both houses.
    ASSERT_EQ(cot->markers.size(), 1u);
    ASSERT_EQ(hut->markers.size(), 1u);
    engine::GameObject& hint = *w.gm->restartFlareFx;
    // The hint is switched on only once a tower is offered, right before the winning turn, so that
    // it is the win that puts it out.
    w.until([&] { return w.offered(); });
    hint.set_active(true);  // as an earlier turn that used the last tower would leave it
    const int64_t won = WinQuickLevel(w);
    EXPECT_FALSE(hint.active_self());
    for (HouseScript* h : {cot, hut}) {
        engine::GameObject* bubble = h->game_object().find_child("BubbleSmile(Clone)");
        EXPECT_NE(bubble, nullptr) << h->game_object().name();
    }
    // The markers shrink from 1 s after the win, the second house's 0.12 s after the first.
    w.seconds(1.2f - SinceWin(w, won) - 0.05f);
    EXPECT_NE(cot->markers[0].get(), nullptr);
    w.seconds(0.1f);
    // The entry stays in the list and its reference reads null once the marker is gone, so code
    // that walks markers has to allow for null.
    EXPECT_EQ(cot->markers[0].get(), nullptr);
    EXPECT_NE(hut->markers[0].get(), nullptr);
    w.seconds(0.12f);
    EXPECT_EQ(hut->markers[0].get(), nullptr);
}

TEST(Win, AnIntermissionLevelShowsItsPictureAndMovesOnAfter8_3Seconds) {
    PlayWorld w;
    w.add_quick("LVL10", 10);  // the first of the content's intermission levels
    w.add_quick("LVL11", 11);
    w.open("LVL10");
    const int64_t won = WinQuickLevel(w);
    EXPECT_FLOAT_EQ(w.gm->powerUpTimeForSceneChange, 8.3f);
    engine::GameObject& picture = *w.gm->intermission0;
    EXPECT_FALSE(picture.active_self());
    // Stops at 5.2 s; the four frames that follow reach about 5.27 s, just past the moment the
    // picture appears.
    w.seconds(5.25f - SinceWin(w, won) - 0.05f);
    EXPECT_FALSE(picture.active_self());
    w.frames(4);
    EXPECT_TRUE(picture.active_self());
    EXPECT_FALSE(w.gm->intermission1->active_self());
    w.until([&] { return w.log.contains("Preparing scene 'LVL11'"); });
    EXPECT_NEAR(SinceWin(w, won), 8.3, 0.04);
    EXPECT_FALSE(picture.active_self());
}

// Warp switches do not count as houses to be powered, so nothing is left to win. The scene is
// prepared on opening and the win shows one frame later, without a tower being built.
TEST(Win, ALevelWhoseOnlyHousesAreWarpSwitchesIsWonAtOnce) {
    PlayWorld w;
    w.add_level("LVL12", w.folder.write("switch.toml", R"(
board = """
.  .  p  .  .
.  .  E  .  .
.  .  .  .  .
.  .  .  .  .
"""
[settings]
level = 12
towerPrefab1 = "arc"
[warp.p]
warpZoneNumber = 1
needs = ["energy"]
)"));
    w.open("LVL12");
    EXPECT_TRUE(w.gm->preparedScene);
    w.frames(1);
    EXPECT_TRUE(w.gm->tintShown);
}

TEST(Win, ALevelLeavesForTheFalseEndingOrTheEndScreenAtTheEndOfTheStory) {
    struct Case {
        int level;
        const char* next;
        int levelAfter;
    };
    // Level 66 leaves for its scene with currentLvl unchanged, while 78 steps on to 79. Both still
    // record their win under the level played. The wait below needs its own limit of 70 s, as the
    // second case takes 68.3 s.
    for (const Case c : {Case{66, "FAKEEND", 66}, Case{78, "END", 79}}) {
        SCOPED_TRACE(c.next);
        PlayWorld w;
        w.add_quick("LVL" + std::to_string(c.level), c.level);
        // The target scene has to be registered before the win, or the load would have no scene of
        // that name.
        RegisterEmpty(w, c.next);
        w.open("LVL" + std::to_string(c.level));
        WinQuickLevel(w);
        // The final ending of level 78 plays for 68.3 s.
        w.until([&] { return w.log.contains(std::string("Preparing scene '") + c.next + "'"); }, 70);
        EXPECT_EQ(w.gm->currentLvl, c.levelAfter);
        EXPECT_EQ(w.store->towersUsedToWin[static_cast<size_t>(c.level)], 1);
    }
}

// Between the win and the timed scene change a call with false must neither start a load nor move
// the level number on, or the change due later would come on top of it.
TEST(Win, NextSceneWithoutAWinDoesNothingOnceTheLevelIsWon) {
    PlayWorld w;
    w.add_quick("LVL5", 5);
    w.open("LVL5");
    WinQuickLevel(w);
    w.gm->NextScene(false);
    EXPECT_FALSE(w.world.scenes().load_pending());
    EXPECT_EQ(w.gm->currentLvl, 5);
}

TEST(Win, TheLastStoryLevelWithoutEveryStrawberryShowsTheCountAndLeavesThePlayerInTheLevelSelect) {
    PlayWorld w;
    w.add_quick("LVL77", 77);
    w.open("LVL77");
    SaveControl::strawberryGot[3] = 1;  // one of the twelve
    const int64_t won = WinQuickLevel(w);
    // The delay is made so long that the timed scene change stays out of reach; the 20 s wait at
    // the end shows that nothing loads.
    EXPECT_GT(w.gm->powerUpTimeForSceneChange, 999999);
    engine::GameObject& label = *w.gm->textStrawberriesFinal;
    // Stops at 5.45 s, and four frames later, at about 5.52 s, the count and its picture must both
    // be up.
    w.seconds(5.5f - SinceWin(w, won) - 0.05f);
    EXPECT_FALSE(label.active_self());
    w.frames(4);
    EXPECT_TRUE(label.active_self());
    EXPECT_TRUE(w.gm->intermission4->active_self());  // the picture of the missing strawberries
    EXPECT_EQ(label.get_component<engine::TextLabel>()->text, "1 / 12");
    EXPECT_FALSE(w.gm->levelSelect->active_self());
    // By about 7.3 s after the win the level select has opened over the picture.
    w.seconds(1.75f);
    EXPECT_TRUE(w.gm->levelSelect->active_self());
    EXPECT_EQ(GameManager::levelSelectPage, 4);
    // While this is false, ShowLevels, which would otherwise close the level select, leaves it
    // open.
    EXPECT_FALSE(w.gm->canHideOptions);
    w.gm->ShowLevels();  // the player cannot close it
    EXPECT_TRUE(w.gm->levelSelect->active_self());
    w.seconds(20);
    EXPECT_FALSE(w.world.scenes().load_pending());
    // The one line is from opening the level at the start; a second would mean it had been loaded
    // again.
    EXPECT_EQ(w.log.count("Preparing scene 'LVL77'"), 1u);
}

// With 8 strawberries beforehand the pickup makes 9 and opens the level select. With 9 it makes 10
// and nothing opens: the announcement belongs to exactly the ninth, not to nine or more.
TEST(Win, TheNinthStrawberryOpensTheLevelSelectAndAnnouncesTheWinterLevels) {
    for (int before : {8, 9}) {
        SCOPED_TRACE(before);
        PlayWorld w;
        w.add_level("LVL8", play_fixture("build.toml"));  // level 8 holds a strawberry
        w.open("LVL8");
        engine::GameObject& winterButton = w.world.create_object("BtnSetWinterLevels");
        // The test makes the button object itself and hands it to the manager, so that its scale
        // can be read below.
        w.gm->BtnSetWinterLevels = &winterButton;
        int given = 0;
        for (int level : w.store->StrawberriesLevels) {
            // Level 8 is left out because its strawberry is the one collected in play; the loop
            // stops giving once the wanted number is reached.
            if (level != 8 && given < before) {
                SaveControl::strawberryGot[static_cast<size_t>(level)] = 1;
                ++given;
            }
        }
        w.drag_to(3, 1);
        w.frames(13);
        EXPECT_EQ(GameManager::strawberryGot, 1);
        EXPECT_EQ(SaveControl::strawberryGot[8], 1);
        EXPECT_EQ(w.store->CountStrawberries(), before + 1);
        EXPECT_EQ(w.gm->levelSelect->active_self(), before + 1 == 9);
        w.seconds(0.3f);
        // The button swells beyond one and a half times its size and is back at 1 after another
        // 0.4 s. In the second case it never grows.
        EXPECT_EQ(winterButton.transform().local_scale().x > 1.5f, before + 1 == 9);
        w.seconds(0.4f);
        EXPECT_NEAR(winterButton.transform().local_scale().x, 1, 1e-4);
    }
}

// A warp zone is a detour: currentLvl stays 30 while the flag warpzone is set, and that number
// says both where the warp is recorded and where play returns.
TEST(Win, AWarpZoneIsRecordedForItsLevelAndPlayReturnsThere) {
    PlayWorld w;
    w.add_quick("LVL30", 30);
    w.add_quick("LVLwarp3", 90);
    w.open("LVL30");
    w.seconds(0.5f);
    GameManager::JumpWarp(3);
    // The jump is only requested by the call; the load is looked for a frame later.
    w.frames(1);
    EXPECT_TRUE(w.log.contains("Warping to LVLwarp3"));
    ASSERT_TRUE(w.log.contains("Preparing scene 'LVLwarp3'"));
    EXPECT_TRUE(w.gm->warpzone);
    EXPECT_EQ(w.gm->currentLvl, 30);
    auto* splash = w.world.find_object_of_type<YearSplashScript>();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->game_object().get_component_in_children<engine::TextLabel>()->text, "???");
    EXPECT_EQ(w.gm->lBloom->name(), "Bloom2(Clone)");
    WinQuickLevel(w);
    // The first of the two lines is from opening level 30, the second from coming back to it.
    w.until([&] { return w.log.count("Preparing scene 'LVL30'") == 2; });
    EXPECT_EQ(SaveControl::warpGot[30], 1);
    // -1 is the value of a level not won yet.
    EXPECT_EQ(w.store->towersUsedToWin[30], -1);  // a warp zone is not the level's own win
    EXPECT_FALSE(w.gm->warpzone);
    EXPECT_EQ(w.gm->currentLvl, 30);
}

// A winter win unlocks the next number and goes on through the same step as a click on that level.
// After number 11 there is none, so the level select opens and the trophy takes the place of its
// counterpart.
TEST(Win, WinterLevelsFollowEachOtherAndTheLastShowsTheTrophy) {
    PlayWorld w;
    w.add_quick("LVL1", 1);
    w.add_quick("LVLwinter0", 1, "windDirection = [1, 0]");
    w.add_quick("LVLwinter11", 1, "windDirection = [0, -1]");
    w.open("LVL1");
    // The trophy of the level select, which lives across loads.
    engine::GameObject& trophy = w.world.create_object("WinterTrophy");
    engine::GameObject& notWon = w.world.create_object("WinterTrophyNotWon");
    // The manager keeps pointers to both objects through two scene loads, so they must outlive the
    // level they were made in.
    w.world.dont_destroy_on_load(trophy);
    w.world.dont_destroy_on_load(notWon);
    w.gm->WinterTrophy = &trophy;
    w.gm->WinterTrophyNotWon = &notWon;
    w.gm->ClickedWinterLevel(0);
    w.frames(1);
    EXPECT_TRUE(w.log.contains("ClickLevelWINTER: 0"));
    ASSERT_TRUE(w.log.contains("Preparing scene 'LVLwinter0'"));
    EXPECT_TRUE(w.gm->onWinterStage);
    // Winter levels keep their own progress: the regular level number stays 1, and level 1 is
    // still not won after the winter win below.
    EXPECT_EQ(w.gm->currentLvl, 1);
    EXPECT_TRUE(w.gm->snowEffectController->game_object().active_self());
    EXPECT_EQ(w.gm->lBloom->name(), "Bloom5(Clone)");
    WinQuickLevel(w);
    w.until([&] { return w.log.contains("ClickLevelWINTER: 1"); });
    // The number is the highest level now open, one above the level won: 0 gives 1, and 11 gives
    // 12.
    EXPECT_EQ(w.store->winterLevelUnlocked, 1);
    EXPECT_EQ(w.store->towersUsedToWin[1], -1);

    w.gm->ClickedWinterLevel(11);
    w.frames(1);
    ASSERT_TRUE(w.log.contains("Preparing scene 'LVLwinter11'"));
    WinQuickLevel(w);
    w.seconds(6.4f);
    EXPECT_EQ(w.store->winterLevelUnlocked, 12);
    EXPECT_TRUE(w.gm->levelSelect->active_self());
    EXPECT_FALSE(w.gm->canHideOptions);
    // At 6.4 s the level select is open; by 8.5 s after the win the trophy has grown to its full
    // scale of 140.
    w.seconds(2.1f);
    EXPECT_TRUE(trophy.active_self());
    EXPECT_FALSE(notWon.active_self());
    EXPECT_NEAR(trophy.transform().local_scale().x, 140, 1e-3);
    EXPECT_FALSE(w.world.scenes().load_pending());
    EXPECT_EQ(w.log.count("Preparing scene 'LVLwinter11'"), 1u);
}

// The countdown falls from 1 to 0 in all three cases, but the setting is marked for level 5 alone;
// 21 and 40 leave it at 0.
TEST(Win, OnPhonesTheRatePromptCountdownMarksTheSettingExceptBeforeWarpLevelsAndOnTheRocket) {
    struct Case {
        int level;
        int rateShown;
    };
    for (const Case c : {Case{5, 1}, Case{21, 0}, Case{40, 0}}) {
        SCOPED_TRACE(c.level);
        PlayWorld w(engine::Platform::android);
        w.add_quick("LVL" + std::to_string(c.level), c.level);
        w.open("LVL" + std::to_string(c.level));
        EXPECT_EQ(w.gm->celDoWyrobieniaPoziomowRateBox, 41);  // level 1 is not won yet
        // Set to 1 so that one step to the next scene uses up the countdown, instead of the 41 it
        // starts with.
        w.gm->celDoWyrobieniaPoziomowRateBox = 1;
        w.until([&] { return w.offered(); });
        w.gm->NextScene(true);
        EXPECT_EQ(w.gm->celDoWyrobieniaPoziomowRateBox, 0);
        EXPECT_EQ(w.world.settings().get_int("rateShown"), c.rateShown);
    }
}

// The two checks stand at 1.95 s and 2.05 s after the win, on either side of the start of the
// shaking.
TEST(Win, TheRocketLevelShakesTheBoardTwoSecondsAfterTheWin) {
    PlayWorld w;
    w.add_quick("LVL40", 40);
    w.open("LVL40");
    const int64_t won = WinQuickLevel(w);
    engine::GameObject& board = w.board().game_object();
    w.seconds(2 - SinceWin(w, won) - 0.05f);
    EXPECT_FALSE(w.world.tweens().is_tweening(&board));
    w.seconds(0.1f);
    EXPECT_TRUE(w.world.tweens().is_tweening(&board));
}

// Two records are kept: easterGot on the manager covers the level in play and is reset by the next
// one, while the entry in SaveControl, indexed by level, stays.
TEST(Win, TheHiddenCharacterIsRecordedForTheLevelBeingPlayed) {
    PlayWorld w;
    w.add_quick("LVL12", 12);
    w.open("LVL12");
    GameManager::GotEaster();
    EXPECT_EQ(GameManager::easterGot, 1);
    EXPECT_EQ(SaveControl::easterGot[12], 1);
    // The next level starts with nothing collected.
    w.add_quick("LVL13", 13);
    w.world.scenes().load("LVL13");
    w.frames(1);
    EXPECT_EQ(GameManager::easterGot, 0);
    EXPECT_EQ(SaveControl::easterGot[12], 1);
}
