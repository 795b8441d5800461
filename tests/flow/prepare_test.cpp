// Level preparation: which level a run opens on, the fresh state after every load, the
// splash, the theme, the snow, the creep panel and the first level's drag tutorial.
#include "support/play_world.hpp"

#include "effects/snow_effect_controller.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/tween_manager.hpp"
#include "scenes/year_splash_script.hpp"

using namespace qx;
using qx::testing::PlayWorld;
using qx::testing::play_fixture;

namespace {

// Returns "(none)" when no splash is up, so a missing year screen shows as a failed text
// comparison instead of a null dereference.
std::string SplashText(PlayWorld& w) {
    auto* splash = w.world.find_object_of_type<YearSplashScript>();
    return splash ? splash->game_object().get_component_in_children<engine::TextLabel>()->text : "(none)";
}

// Marks levels 0 to upTo as won, upTo included, by storing one tower used for each. The size check
// lets a caller pass a number beyond the last level, as the test with every level won may do.
void WinLevels(SaveControl& store, int upTo) {
    for (int i = 0; i <= upTo && i < static_cast<int>(store.towersUsedToWin.size()); ++i) store.towersUsedToWin[i] = 1;
}

}  // namespace

// Levels 0 to 24 are won, so 25 is the first not won. With sawWarps unset the run goes to 22
// instead and sets the flag; the second world starts with the flag set and goes straight to 25.
TEST(Prepare, ARunOpensTheFirstLevelNotWonAndOnceTheWarpLevelItSkipped) {
    {
        PlayWorld w(engine::Platform::linux_desktop, false);
        w.add_quick("LVL22", 22);
        w.add_quick("LVL25", 25);
        WinLevels(*w.store, 24);
        w.open("LVL0");
        // The redirect happens before the opening scene is prepared, so LVL0 must not appear in
        // the log at all; the level chosen is prepared a frame later.
        EXPECT_FALSE(w.log.contains("Preparing scene 'LVL0'"));
        w.frames(1);
        EXPECT_TRUE(w.log.contains("Preparing scene 'LVL22'"));
        EXPECT_EQ(w.world.settings().get_int("sawWarps"), 1);
        // The first level of a run keeps the year screen of the start; here none was up.
        EXPECT_EQ(SplashText(w), "YEAR  2022");  // quick levels are named "20" and their number
    }
    PlayWorld w(engine::Platform::linux_desktop, false);
    w.add_quick("LVL25", 25);
    WinLevels(*w.store, 24);
    w.world.settings().set_int("sawWarps", 1);
    w.open("LVL0");
    w.frames(1);
    EXPECT_TRUE(w.log.contains("Preparing scene 'LVL25'"));
}

// The detour to a warp level is taken once, and sawWarps records that it has been dealt with. Each
// case lists the level expected to open and the flag expected afterwards.
TEST(Prepare, TheOneTimeResumeGoesToTheEarliestWarpLevelBelowTheFirstLevelNotWon) {
    struct Case {
        const char* what;
        std::vector<int> warpLevels;
        int firstNotWon, opens, sawWarps;
    };
    // In the first case 12 wins over 22, which is listed first, because the lowest number counts
    // and not the order. In the second no warp level lies below 25, so 25 opens, yet the flag is
    // still set. In the third the first level not won is 20, which is not past the limit, so the
    // flag stays 0 although 12 lies below.
    const Case cases[] = {
        {"several below, listed out of order", {22, 12, 30, 16}, 25, 12, 1},
        {"none below", {30, 40}, 25, 25, 1},
        {"not beyond level 20", {12}, 20, 20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayWorld w(engine::Platform::linux_desktop, false);
        const std::string scene = "LVL" + std::to_string(c.opens);
        w.add_quick(scene, c.opens);
        w.store->WarpLevels = c.warpLevels;
        // WinLevels includes its upper bound, hence the minus one: for 25 it marks 0 to 24.
        WinLevels(*w.store, c.firstNotWon - 1);
        w.open("LVL0");
        w.frames(1);
        EXPECT_TRUE(w.log.contains("Preparing scene '" + scene + "'"));
        EXPECT_EQ(w.world.settings().get_int("sawWarps"), c.sawWarps);
    }
}

TEST(Prepare, WithEveryLevelWonARunOpensTheFirstLevel) {
    PlayWorld w(engine::Platform::linux_desktop, false);
    WinLevels(*w.store, 99);
    // Set so that the one-time detour to a warp level cannot decide where this run opens.
    w.world.settings().set_int("sawWarps", 1);
    w.open("LVL0");
    EXPECT_TRUE(w.log.contains("Preparing scene 'LVL0'"));
    // No redirect may be waiting either: LVL0 is prepared and stays.
    EXPECT_FALSE(w.world.scenes().load_pending());
}

// The controller outlives a scene change, so whatever the preparation does not reset would leak
// into the next level. Two scenes share one board file, which makes any difference after the
// second load a leftover of the first.
TEST(Prepare, EveryLoadStartsTheLevelAfresh) {
    PlayWorld w;
    w.add_level("Three", play_fixture("three.toml"));
    w.add_level("Again", play_fixture("three.toml"));
    w.open("Three");
    w.build(0, 0);
    w.build(2, 0);
    // Makes sure that there is state to lose; without it the zero checks below would prove
    // nothing.
    ASSERT_EQ(w.gm->turnId, 2);
    w.world.scenes().load("Again");
    w.frames(1);
    EXPECT_TRUE(w.log.contains("Preparing scene 'Again'"));
    EXPECT_EQ(w.gm->turnId, 0);
    EXPECT_TRUE(w.gm->buildTowers.empty());
    // One, not zero: the first tower has already been handed out when the preparation is over.
    EXPECT_EQ(w.gm->firstLockedButton, 1);
    EXPECT_TRUE(w.gm->backHistory.empty());
    EXPECT_FALSE(w.gm->savedOriginal);
    EXPECT_FLOAT_EQ(w.gm->timeOnLevel, 0);
    EXPECT_FALSE(w.restart().interactable);
    EXPECT_EQ(w.gm->houses.size(), 3u);
    EXPECT_TRUE(w.gm->preparedScene);
    EXPECT_EQ(SplashText(w), "YEAR  2035");  // the level's year
    // The new scene's board, button and belt are the ones the controller now drives.
    EXPECT_EQ(w.gm->tileset.get(), w.world.find_with_tag("Tileset")->get_component<Tileset>());
    EXPECT_EQ(w.spawner().tileset.get(), w.gm->tileset.get());
    EXPECT_EQ(w.gm->towerButton->game_object().state(), engine::GameObject::State::live);
    // A build in the new scene shows that the rebound references work together, not only that they
    // compare equal.
    w.build(0, 0);
    EXPECT_EQ(w.gm->turnId, 1);
}

// The level number picks the ground and the bloom, and wind overrides both for winter.
TEST(Prepare, TheThemeFollowsTheYearsWarpZonesAndWinter) {
    struct Case {
        int level;
        std::string settings;
        size_t ground;
        const char* bloom;
    };
    // The cases sit on both sides of each change: 40 and 41, then 66 and 67. Level 67 appears
    // twice, with and without wind, to show winter taking precedence. Ground index and bloom
    // number agree except in winter, where ground 4 goes with Bloom5.
    const std::vector<Case> cases = {
        {40, "", 0, "Bloom0(Clone)"},
        {41, "", 1, "Bloom1(Clone)"},
        {66, "", 1, "Bloom1(Clone)"},
        {67, "", 3, "Bloom3(Clone)"},
        {67, "windDirection = [0, 1]", 4, "Bloom5(Clone)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        PlayWorld w;
        w.add_quick("Level", c.level, c.settings);
        w.open("Level");
        EXPECT_EQ(w.gm->ground->get_component<engine::SpriteRenderer>()->sprite, w.gm->grounds[c.ground]);
        EXPECT_EQ(w.gm->lBloom->name(), c.bloom);
        EXPECT_EQ(w.gm->lBloom->parent(), &w.gm->game_object());
        ASSERT_TRUE(w.gm->cloudsVignette);
        EXPECT_EQ(w.gm->cloudsVignette->transform().local_position(), (engine::Vec3{-0.2f, -1, 10}));
    }
}

TEST(Prepare, AWinterLevelLetsItSnowWithTheWindAndShowsNoYear) {
    PlayWorld w;
    w.add_quick("Plain", 4);
    w.add_quick("Winter", 3, "windDirection = [0, 0.5]");
    w.open("Plain");
    // This reference is used again after the next load, so the snow object has to survive the
    // scene change together with the controller.
    SnowEffectController& snow = *w.gm->snowEffectController;
    EXPECT_FALSE(snow.game_object().active_self());
    EXPECT_EQ(SplashText(w), "YEAR  204");
    w.world.scenes().load("Winter");
    w.frames(1);
    EXPECT_TRUE(w.gm->onWinterStage);
    EXPECT_TRUE(snow.game_object().active_self());
    EXPECT_GE(snow.snow->velocity_over_lifetime.x, 0);  // a wind of (0, 0) as a shift blows right
    EXPECT_EQ(SplashText(w), "???");
}

// The panel is made during preparation but stays hidden; pressing the build button, before any
// drag or drop, is what shows it.
TEST(Prepare, ACreepLevelGetsItsPanelUnderTheBeltShownAtTheFirstPick) {
    PlayWorld w;
    w.add_quick("Creep", 30, "creepInterface = true");
    w.open("Creep");
    engine::GameObject* panel = w.gm->creepedUI.get();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->parent(), &w.belt().game_object());
    EXPECT_FALSE(panel->active_self());
    w.until([&] { return w.offered(); });
    w.press(w.button_position());
    EXPECT_TRUE(panel->active_self());
}

TEST(Prepare, TheFirstLevelShowsTheDragTutorialAfterFiveSecondsUntouched) {
    PlayWorld w;
    w.open("LVL0");
    // A Ref turns false once its object is destroyed, so the last check tells a removed tutorial
    // from one that is merely hidden.
    engine::Ref<engine::GameObject> tutorial = w.gm->towerDragTutorialInstance;
    ASSERT_TRUE(tutorial);
    EXPECT_EQ(tutorial->parent(), w.gm->towerDragTutorialContainer.get());
    // 4.9 s is just short of the five seconds, and the 0.2 s that follow bring the total to 5.1 s.
    w.seconds(4.9f);
    EXPECT_FALSE(tutorial->active_self());
    w.seconds(0.2f);
    EXPECT_TRUE(tutorial->active_self());
    w.press(w.button_position());
    w.frames(1);
    EXPECT_FALSE(tutorial);
}

// The press comes at 4 s and the wait runs on to about 7 s, well past the moment at which the
// tutorial would have appeared. The search by name at the end also catches a second copy that the
// controller's own reference would not reveal.
TEST(Prepare, TouchingTheBuildButtonEarlyMeansTheTutorialNeverShows) {
    PlayWorld w;
    w.open("LVL0");
    engine::Ref<engine::GameObject> tutorial = w.gm->towerDragTutorialInstance;
    w.seconds(4);
    w.press(w.button_position());
    w.release();
    w.frames(1);
    EXPECT_FALSE(tutorial);
    EXPECT_FALSE(w.gm->towerDragTutorialInstance);
    w.seconds(3);
    EXPECT_EQ(w.world.find("TowerDragTutorial(Clone)"), nullptr);
}

TEST(Prepare, OnlyTheFirstLevelHasATutorial) {
    PlayWorld w;
    w.open("LVL1");
    EXPECT_FALSE(w.gm->towerDragTutorialInstance);
}

// A preparation empties backHistory, so its two entries after the extra controller's first frame
// show that the newcomer did not prepare the level again.
TEST(Prepare, AControllerThatALaterSceneBringsStandsAsideForTheLiveOne) {
    PlayWorld w;
    w.add_level("Three", play_fixture("three.toml"));
    w.open("Three");
    w.build(0, 0);
    engine::GameObject& second = w.world.create_object("GameManager");
    second.add_component<GameManager>();
    w.frames(1);
    EXPECT_EQ(GameManager::instance, w.gm);
    EXPECT_EQ(w.gm->backHistory.size(), 2u);
    EXPECT_TRUE(w.button().locked);  // the hand-out put to rest
}

// Opening a level with a warp switch unlocks the switches in the store, but only from level 20 on;
// 19 and 20 are the two sides of that limit.
TEST(Prepare, WarpSwitchesAreIntroducedOnceFromTheLowestWarpLevelOn) {
    const std::string board = R"(
board = """
.  .  home  .  p
.  .  E  .  .
.  .  .  .  .
.  .  .  .  .
"""
[house.home]
needs = ["energy"]
[warp.p]
warpZoneNumber = 1
needs = ["water"]
[settings]
towerPrefab1 = "arc"
)";
    for (int level : {19, 20}) {
        SCOPED_TRACE(level);
        PlayWorld w;
        // The level line is appended at the end of the text, so it belongs to [settings] only as
        // long as that table stays last in the board.
        w.add_level("Level", w.folder.write("switch.toml", board + "level = " + std::to_string(level) + "\n"));
        ASSERT_FALSE(w.store->warpSwitchesUnlocked);
        w.open("Level");
        EXPECT_EQ(w.gm->ShouldStartWarpCutscene(), level >= 20);
        EXPECT_EQ(w.store->warpSwitchesUnlocked, level >= 20);
    }
}

// A new level starts tweens of its own, so the count after a load cannot be expected to be zero. A
// first world makes the same two loads without playing a turn and supplies the number to compare
// with.
TEST(Prepare, ALevelLeftInTheMiddleOfATurnLeavesNothingOfItRunningInTheNext) {
    auto open = [](PlayWorld& w) {
        w.add_level("Three", play_fixture("three.toml"));
        w.add_level("Again", play_fixture("three.toml"));
        w.open("Three");
    };
    int freshTweens = 0;
    {
        PlayWorld fresh;
        open(fresh);
        fresh.world.scenes().load("Again");
        fresh.frames(1);
        freshTweens = fresh.world.tweens().active_count();
    }
    PlayWorld w;
    open(w);
    w.drag_to(0, 0);
    w.frames(20);  // landed; its turn, shakes and flashes under way
    // Leaving the level proves something only while the turn is still running, so this is a
    // precondition.
    ASSERT_TRUE(w.gm->TurnInProgress());
    w.world.scenes().load("Again");
    w.frames(1);
    ASSERT_TRUE(w.log.contains("Preparing scene 'Again'"));
    EXPECT_EQ(w.world.tweens().active_count(), freshTweens) << "tweens of the level left";
    // Cleared after the load, so that the three seconds that follow show only what is still
    // running. A turn left over from the old level would log "Next turn 0" in that time and raise
    // turnId.
    w.log.clear();
    w.seconds(3);
    EXPECT_FALSE(w.log.contains("Next turn 0")) << "a stale turn of the level left";
    EXPECT_EQ(w.gm->turnId, 0);
}
