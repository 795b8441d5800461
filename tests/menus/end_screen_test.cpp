// The end screen, the rating scene and the achievement calls.
#include "menus/menu_world.hpp"

#include "menus/end_script.hpp"
#include "menus/gpgs_ids.hpp"
#include "menus/services_manager.hpp"

using namespace qx;
using qx::testing::MenuWorld;

namespace {

// Each test starts with level 3 in play, so the game manager and the store are already there when
// the scene under test loads.
struct EndScreen : ::testing::Test {
    EndScreen() {
        w.add_quick("LVL3", 3);
        w.open("LVL3");
    }
    // The load is only requested by the first call. The frames let the scene change happen and its
    // scripts run before a test reads labels or the log.
    void open_end() {
        w.world.scenes().load("END");
        w.frames(2);
    }
    engine::TextLabel& line(const std::string& name) { return *w.object(name).get_component<engine::TextLabel>(); }
    MenuWorld w;
};

}  // namespace

TEST_F(EndScreen, ItReadsInTheChosenLanguageAndShowsTheReviewButton) {
    // The language is picked before the end scene loads, so its labels are filled in Polish, which
    // is id 4.
    w.gm->ClickLanguage(4);
    open_end();
    EXPECT_EQ(line("EndLine").text, "KONIEC");
    EXPECT_EQ(line("Thank").text, "Dziękujemy za granie !");
    EXPECT_EQ(line("Review").text, "Prosimy o recenzję !");
    EXPECT_TRUE(w.object("ReviewButton").active_self());
    EXPECT_TRUE(w.log.contains(" BAD ENDING"));
}

TEST_F(EndScreen, EveryStrawberryMakesTheGoodEndingAndALeftoverCameraIsRemoved) {
    for (int s : w.store->StrawberriesLevels) SaveControl::strawberryGot[static_cast<size_t>(s)] = 1;
    engine::GameObject& stale = w.world.create_object("_Pro Main Camera");
    // Marked to survive the scene change, so that it is still there when the end screen looks for
    // it.
    w.world.dont_destroy_on_load(stale);
    open_end();
    EXPECT_TRUE(w.log.contains(" GOOD ENDING"));
    EXPECT_TRUE(w.log.contains("Nuking root"));
    // The log line comes first and the object goes later, so the lookup waits one more frame.
    w.frames(1);
    EXPECT_EQ(w.world.find("_Pro Main Camera"), nullptr);
}

TEST_F(EndScreen, TheReviewButtonOpensTheStorePageInTheBrowser) {
    open_end();
    w.tap("ReviewButton");
    const auto& urls = w.world.app().opened_urls();
    ASSERT_EQ(urls.size(), 1u);
    // Searching backwards from position 0 can only match at the start, which makes this a prefix
    // test.
    EXPECT_EQ(urls[0].rfind("https://", 0), 0u);
    EXPECT_NE(urls[0].find("/store/apps/details?id="), std::string::npos);
}

TEST_F(EndScreen, BackTwiceLeavesOnceForTheFirstLevelWhichIsPlayedAfresh) {
    // The last level has been won: the end screen is the level after it.
    w.gm->currentLvl = w.gm->lastLevelId + 1;
    open_end();
    auto* end = w.world.find_object_of_type<EndScript>();
    ASSERT_NE(end, nullptr);
    // Two calls within the same frame: the first sets backing, and the second must not start
    // another load, which the count of one preparation confirms.
    end->GoBack();
    end->GoBack();
    EXPECT_TRUE(end->backing);
    w.frames(2);
    EXPECT_EQ(w.log.count("Preparing scene 'LVL0'"), 1u);
    EXPECT_EQ(w.gm->currentLvl, 0);
    w.until([&] { return w.offered(); });  // the first level hands out its tower
}

TEST_F(EndScreen, TheRatingSceneAsksForNothingAndLeadsToTheNextLevel) {
    w.add_quick("LVL4", 4);
    w.world.scenes().load("RATEME");
    w.frames(2);
    EXPECT_TRUE(w.log.contains("Not ios, no review!"));
    EXPECT_FALSE(w.log.contains("Nuking root"));  // its camera has a name of its own
    // Level 3 was the last one in play, so the next one is 4.
    w.tap("NextButton");
    w.frames(1);
    EXPECT_TRUE(w.log.contains("Preparing scene 'LVL4'"));
    EXPECT_EQ(w.gm->currentLvl, 4);
}

TEST_F(EndScreen, AchievementCallsReturnAtOnceAndChangeNothing) {
    w.gm->ShowOptions();
    // Lets the options panel finish opening before the log is cleared. Whatever is logged after
    // that could only come from the calls below.
    w.seconds(0.35f);
    w.log.clear();
    const std::vector<int> before = w.store->towersUsedToWin;
    const int built = w.store->TowersBuild();
    ServicesManager::UnlockPerfectionistAchievement();
    ServicesManager::UnlockBuilderAchievement();
    ServicesManager::UnlockRocketAchievement();
    ServicesManager::FreeganinAchievement();
    ServicesManager::WhatNowAchievement();
    ServicesManager::CrazyStrawberryAchievement();
    ServicesManager::SpaceBabyAchievement();
    ServicesManager::WinterWonAchievement();
    ServicesManager::UnlockSteam(std::string(GPGSIds::achievement_rocket_launched));
    w.gm->ShowAchievements();
    EXPECT_TRUE(w.world.app().opened_urls().empty());
    EXPECT_FALSE(w.world.scenes().load_pending());
    EXPECT_EQ(w.store->towersUsedToWin, before);
    EXPECT_EQ(w.store->TowersBuild(), built);
    EXPECT_TRUE(w.options().active_self());
    EXPECT_TRUE(w.log.messages().empty());
}
