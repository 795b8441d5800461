// The loading scene: which scene it resumes, the progress it shows, and a run that starts
// there and carries its year screen into the level it brings.
#include "story_world.hpp"

#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/ui.hpp"
#include "scenes/change_scene_async.hpp"
#include "scenes/update_load_percent_slider.hpp"
#include "scenes/update_load_percent_text.hpp"
#include "scenes/year_splash_script.hpp"

using namespace qx;
using qx::testing::fresh_data_folder;
using qx::testing::GameRun;
using qx::testing::WinLevelsInAnEarlierRun;

namespace {

// A loader with both displays, as the loading scene holds them, and the scene it loads.
struct LoaderWorld {
    explicit LoaderWorld(const std::string& scene = "Elsewhere") {
        // Two scenes are known here: "Elsewhere", the usual target, and "LVL0", which the loader
        // falls back on when its target does not exist. Each makes one object with a name of its
        // own, so a test can tell which scene came in.
        world.scenes().register_scene("Elsewhere", [](engine::World& w) { w.create_object("There"); });
        world.scenes().register_scene("LVL0", [](engine::World& w) { w.create_object("FirstLevel"); });
        engine::GameObject& o = world.create_object("Loader");
        // The object stays inactive while the loader is added, so that sceneToLoad already holds
        // its value when the object becomes active.
        o.set_active(false);
        loader = &o.add_component<ChangeSceneAsync>();
        loader->sceneToLoad = scene;
        o.set_active(true);
        engine::GameObject& bar = world.create_object("Bar");
        slider = &bar.add_component<engine::Slider>();
        bar.add_component<UpdateLoadPercentSlider>();
        engine::GameObject& percent = world.create_object("Percent");
        text = &percent.add_component<engine::TextLabel>();
        percent.add_component<UpdateLoadPercentText>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(engine::World::kHeadlessFrame);
    }
    // Declared before the world, so the log is built first and destroyed last. It is there for the
    // whole life of the world.
    engine::LogCapture log;
    engine::World world;
    ChangeSceneAsync* loader = nullptr;
    engine::Slider* slider = nullptr;
    engine::TextLabel* text = nullptr;
};

// Gives a readable text instead of failing when no screen or label exists. A comparison that goes
// wrong then shows what was missing.
std::string YearShown(engine::World& world) {
    auto* screen = world.find_object_of_type<YearSplashScript>();
    auto* label = screen ? screen->game_object().get_component_in_children<engine::TextLabel>() : nullptr;
    return label ? label->text : "(no year screen)";
}

}  // namespace

TEST(Loading, TheProgressShowsAsAShareOfTheHeldLoadInWholePercentTruncated) {
    struct Case {
        float engineProgress;
        float shown;
        const char* text;
        bool letIn;
    };
    // The engine holds a load at 0.9 until the scene is let in, so what is shown is the progress
    // divided by 0.9, at most 1. Thus 0.45 gives 0.5, and 0.6 gives 0.6667, which reads 66% and
    // not 67%. A progress of 1 would give 1.11 and is held at 1.
    const Case cases[] = {
        {0, 0, "LOADED 0%", false},
        {0.45f, 0.5f, "LOADED 50%", false},
        {0.6f, 0.6f / 0.9f, "LOADED 66%", false},
        {0.9f, 1, "LOADED 100%", true},
        {1, 1, "LOADED 100%", true},
    };
    LoaderWorld w;
    w.frames(1);  // the displays take their places before their first frame
    for (const Case& c : cases) {
        SCOPED_TRACE(c.engineProgress);
        // The return value says whether the scene may come in, which is so from 0.9 on. The same
        // call also moves the slider and the text, as no frame is stepped between it and the
        // checks.
        EXPECT_EQ(w.loader->ReportLoadProgress(c.engineProgress), c.letIn);
        EXPECT_FLOAT_EQ(w.loader->Progress(), c.shown);
        EXPECT_FLOAT_EQ(w.slider->value(), c.shown);
        EXPECT_EQ(w.text->text, c.text);
        EXPECT_TRUE(w.log.contains(c.text));
    }
}

TEST(Loading, OnADesktopTheLoadStartsAtOnceAndTheSceneComesInAsSoonAsItIsLoaded) {
    LoaderWorld w;
    w.frames(1);
    EXPECT_TRUE(w.log.contains("LoadMainSceneAsync"));
    EXPECT_TRUE(w.world.scenes().load_pending());
    // Starts at 1 because one frame has already been stepped. The loop gives up at 20, so a load
    // that never ends fails the test instead of hanging it.
    int frames = 1;
    for (; frames < 20 && !w.world.find("There"); ++frames) w.frames(1);
    EXPECT_NE(w.world.find("There"), nullptr);
    EXPECT_LE(frames, engine::SceneManager::kAsyncFrames + 2);
    EXPECT_TRUE(w.log.contains("LOADED 50%"));
    EXPECT_TRUE(w.log.contains("LOADED 100%"));
}

TEST(Loading, OnAPhoneTheLoadWaitsASecond) {
    // Set before the world is built, so the loader sees a phone from its first frame. The flag is
    // class-wide and is put back at the end for the tests that follow.
    GameManager::IS_MOBILE = true;
    LoaderWorld w;
    w.frames(1);
    EXPECT_TRUE(w.log.contains("LoadMainSceneAsync"));
    // With the first frame this makes 59, one short of a second, and no load may be pending yet.
    // Three more make 62, just past it.
    w.frames(58);
    EXPECT_FALSE(w.world.scenes().load_pending());
    w.frames(3);
    EXPECT_TRUE(w.world.scenes().load_pending());
    GameManager::IS_MOBILE = false;
}

TEST(Loading, ASceneThatIsNotInTheBuildLoadsTheFirstLevelInstead) {
    // No scene of this name is registered, so the loader has to take its fallback.
    LoaderWorld w("NoSuchScene");
    w.frames(8);
    EXPECT_NE(w.world.find("FirstLevel"), nullptr);
    EXPECT_EQ(w.world.scenes().active_scene(), "LVL0");
}

TEST(Loading, TheDisplaysSayWhatTheyLack) {
    engine::LogCapture log;
    engine::World world;
    // Each object lacks one thing its component asks for first: a slider, a text, and for the
    // third, which has its slider, a loader to read from. All three complaints must come within
    // the single frame stepped below.
    world.create_object("NoSlider").add_component<UpdateLoadPercentSlider>();
    world.create_object("NoText").add_component<UpdateLoadPercentText>();
    engine::GameObject& bar = world.create_object("NoLoader");
    bar.add_component<engine::Slider>();
    bar.add_component<UpdateLoadPercentSlider>();
    world.step(engine::World::kHeadlessFrame);
    EXPECT_TRUE(log.contains("Missing Slider component!"));
    EXPECT_TRUE(log.contains("Missing Text component!"));
    EXPECT_TRUE(log.contains("Missing ChangeSceneAsync component!"));
}

// The loader picks the lowest level not yet won, and the year shown is that level's number plus
// one. With levels 0 to 12 won, 13 is next and the screen reads 14. When the whole story is won,
// it starts again at level 0.
TEST(Loading, ARunResumesTheFirstLevelNotWonOrTheFirstLevel) {
    struct Case {
        const char* name;
        int wonUpTo;  // -1: no progress file
        const char* scene;
        const char* year;
    };
    const Case cases[] = {
        {"fresh", -1, "LVL0", "YEAR  1"},
        {"thirteen", 12, "LVL13", "YEAR  14"},
        {"story", 78, "LVL0", "YEAR  1"},  // every level of the story won
        {"all", 99, "LVL0", "YEAR  1"},    // every slot of the progress file won
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto folder = fresh_data_folder(c.name);
        // The earlier run is built and destroyed inside this call. That order matters: GameRun
        // expects no other game controller to be alive when it is made.
        if (c.wonUpTo >= 0) WinLevelsInAnEarlierRun(folder, c.wonUpTo);
        GameRun run(folder);
        run.start();
        // One frame is enough for the loader to name its scene and for the year to show, well
        // before the level itself is prepared.
        run.frames(1);
        EXPECT_TRUE(run.log.contains(std::string("Loading scene ") + c.scene));
        EXPECT_EQ(YearShown(run.world), c.year);
        run.until([&] { return run.log.contains(std::string("Preparing scene '") + c.scene + "'"); });
        EXPECT_EQ(run.world.scenes().active_scene(), c.scene);
        // Exactly one, so the level is neither prepared twice nor loaded again after it has come
        // in.
        EXPECT_EQ(run.log.count(std::string("Preparing scene '") + c.scene + "'"), 1u);
        std::filesystem::remove_all(folder);
    }
}

TEST(Loading, TheYearScreenOfTheStartGoesIntoTheLevelAndFadesThere) {
    const auto folder = fresh_data_folder("resume");
    // Levels 0 to 12 are won, so this run resumes at level 13, whose year is 14.
    WinLevelsInAnEarlierRun(folder, 12);
    GameRun run(folder);
    run.start();
    EXPECT_FALSE(run.gm->game_object().active_self()) << "the controller waits for the level";
    run.until([&] { return run.log.contains("Preparing scene 'LVL13'"); });
    EXPECT_FALSE(run.log.contains("Preparing scene 'main'"));
    EXPECT_FALSE(run.log.contains("TowerSpawnerPro missing!")) << "the level's button met the controller";
    EXPECT_EQ(run.gm->currentLvl, 13);
    auto* screen = run.world.find_object_of_type<YearSplashScript>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(YearShown(run.world), "YEAR  14");
    auto* backdrop = screen->bg->get_component<engine::SpriteRenderer>();
    // The backdrop is still solid as the level comes in, so the change of scene happens behind it.
    // The fade belongs to the level and not to the loading scene.
    EXPECT_GT(backdrop->color.a, 0.99f);
    run.seconds(1);
    EXPECT_GT(backdrop->color.a, 0.1f);
    EXPECT_LT(backdrop->color.a, 0.9f);
    // This makes 2.4 s since the level came in, and the screen must still exist. After 0.2 s more
    // it must be gone, so its end falls between 2.4 and 2.6 s.
    run.seconds(1.4f);
    EXPECT_NE(run.world.find_object_of_type<YearSplashScript>(), nullptr);
    run.seconds(0.2f);
    EXPECT_EQ(run.world.find_object_of_type<YearSplashScript>(), nullptr);
    // The level plays: its first tower is offered.
    run.until([&] { return run.gm->towerButton && run.gm->towerButton->towerPrefab; });
    std::filesystem::remove_all(folder);
}
