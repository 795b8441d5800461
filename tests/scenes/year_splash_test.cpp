// The year screens: the text in each language, the drawings of the last years, the fade
// and what it does to the music, the rebuild of the texts, the start screen's year and
// the self-fading splash.
#include "support/play_world.hpp"

#include "audio/sounds.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/ui.hpp"
#include "localisation/language_manager.hpp"
#include "scenes/show_last_year.hpp"
#include "scenes/splash_script.hpp"
#include "scenes/year_splash_script.hpp"

using namespace qx;
using qx::testing::PlayWorld;

namespace {

// Instantiates the controller's splash template beside whatever the scene already holds, so a test
// can drive a screen without loading another level.
YearSplashScript& NewScreen(PlayWorld& w) {
    engine::GameObject& o = w.world.instantiate(*w.gm->splash);
    return *o.get_component<YearSplashScript>();
}

std::string Text(YearSplashScript& s) { return s.game_object().get_component_in_children<engine::TextLabel>()->text; }

std::vector<bool> DrawingsShown(YearSplashScript& s) {
    // Each drawing's own active flag is read, in order m1 to m5, so a case's list lines up with
    // the drawings by position.
    return {s.m1->active_self(), s.m2->active_self(), s.m3->active_self(), s.m4->active_self(), s.m5->active_self()};
}

}  // namespace

TEST(YearScreen, TheYearReadsInThePlayersLanguageAndOutsideTheYearsAsQuestionMarks) {
    struct Case {
        int language;
        const char* year;
        const char* shown;
    };
    const Case cases[] = {
        {0, "7", "YEAR  7"}, {12, "7", "7年目"}, {3, "7", "JAHR 7"}, {11, "14", "14년차"},
        {0, "???", "???"},   {12, "???", "???"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        ASSERT_TRUE(LanguageManager::UseLanguageForRun(c.language));
        EXPECT_EQ(YearSplashScript::YearText(c.year), c.shown);
    }
    // This flag is static and outlives the test, so it is cleared before later tests in the same
    // program read it.
    LanguageManager::USE_DEBUG_LANGUAGE = false;
}

TEST(YearScreen, TheLastFiveYearsShowTheirDrawingAndAWarpZoneShowsNone) {
    struct Case {
        int level;
        const char* year;
        std::vector<bool> shown;
    };
    const std::vector<Case> cases = {
        {72, "2103", {false, false, false, false, false}},
        {73, "2104", {true, false, false, false, false}},
        {75, "2106", {false, false, true, false, false}},
        {77, "2108", {false, false, false, false, true}},
        {75, "???", {false, false, false, false, false}},  // a warp zone entered from level 75
    };
    PlayWorld w;
    w.add_quick("LVL5", 5);
    w.open("LVL5");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // The level is set straight on the controller, before the screen is made, so one loaded
        // scene serves for every case.
        w.gm->currentLvl = c.level;
        YearSplashScript& s = NewScreen(w);
        s.ShowSplash(c.year);
        EXPECT_EQ(DrawingsShown(s), c.shown);
        // The years all differ, so a message logged for an earlier case cannot satisfy this check.
        EXPECT_TRUE(w.log.contains(std::string("Dej mie ") + c.year));
        w.world.destroy(s.game_object());
    }
}

TEST(YearScreen, ItFadesAfterASecondAndGoesAfter3_6SecondsBringingTheMusicBack) {
    PlayWorld w;
    w.add_quick("LVL75", 75);
    w.open("LVL75");
    Sounds::VolumeMusic(0);  // as a scene change leaves it
    // Opening the scene has already run one frame, and the screen is expected to exist by then.
    YearSplashScript* s = w.world.find_object_of_type<YearSplashScript>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Text(*s), "YEAR  2075");
    // These pointers belong to the screen's objects, so they are last read before the step in
    // which the screen goes.
    auto* backdrop = s->bg->get_component<engine::SpriteRenderer>();
    auto* drawing = s->m3->get_component<engine::SpriteRenderer>();
    ASSERT_TRUE(s->m3->active_self());
    w.seconds(0.95f);
    EXPECT_FLOAT_EQ(backdrop->color.a, 1);
    EXPECT_FLOAT_EQ(drawing->color.a, 1);
    w.seconds(1.3f);
    EXPECT_LT(backdrop->color.a, 0.9f);
    EXPECT_LT(drawing->color.a, 0.9f);
    // The music's return is tied to the screen's end, not to the start of the fade.
    EXPECT_FALSE(Sounds::instance->restoringMusic);
    w.seconds(1.3f);  // 3.55 s
    ASSERT_NE(w.world.find_object_of_type<YearSplashScript>(), nullptr);
    EXPECT_FLOAT_EQ(backdrop->color.a, 0);
    w.seconds(0.1f);
    EXPECT_EQ(w.world.find_object_of_type<YearSplashScript>(), nullptr);
    EXPECT_TRUE(Sounds::instance->restoringMusic);
}

TEST(YearScreen, OnLevel40TheMusicRestartsFromItsStartASecondAfterTheScreenHasGone) {
    PlayWorld w;
    w.add_quick("LVL40", 40);
    w.open("LVL40");
    Sounds::VolumeMusic(0);
    engine::AudioSource& music = *Sounds::instance->music;
    w.seconds(3.65f);
    ASSERT_EQ(w.world.find_object_of_type<YearSplashScript>(), nullptr);
    EXPECT_FALSE(Sounds::instance->restoringMusic);
    // Plays are counted from here, so those made while the level opened do not matter.
    const uint64_t plays = music.play_serial();
    // The two steps bracket the restart: nothing after 54 frames, one new play by frame 63.
    w.seconds(0.9f);
    EXPECT_EQ(music.play_serial(), plays);
    w.seconds(0.15f);
    EXPECT_EQ(music.play_serial(), plays + 1);
    EXPECT_FLOAT_EQ(music.time(), 0);
    EXPECT_FLOAT_EQ(music.volume, 1);
}

TEST(YearScreen, ARebuildOfTheTextsIsDueTwoFramesAfterItIsScheduled) {
    PlayWorld w;
    w.add_quick("LVL5", 5);
    w.open("LVL5");
    // This label lies outside the screen, so a change in its version shows that the rebuild
    // reaches other texts too.
    engine::TextLabel& other = w.world.create_object("Other").add_component<engine::TextLabel>();
    YearSplashScript& s = NewScreen(w);
    // A few frames let the new screen settle until its countdown rests at -1, meaning no rebuild
    // is pending.
    w.frames(3);
    ASSERT_EQ(s.shouldRebuild, -1);
    s.ScheduleTextRebuild();
    const uint64_t before = other.version();
    w.frames(1);
    // The countdown passes through 0 on the first frame with the label still untouched; the
    // rebuild comes on the second, which returns it to -1.
    EXPECT_EQ(s.shouldRebuild, 0);
    EXPECT_EQ(other.version(), before);
    w.frames(1);
    EXPECT_EQ(s.shouldRebuild, -1);
    EXPECT_GT(other.version(), before);
}

TEST(YearScreen, TheStartScreenShowsTheLevelOfItsOwnSceneWhenItHasOne) {
    engine::LogCapture log;
    engine::World world;
    // No game is registered here: the tagged object's level name, 2099, is the only source for the
    // year.
    engine::GameObject& manager = world.create_object("LVLmanager");
    manager.set_tag("LVLmanager");
    manager.add_component<LVLsettings>().levelName = "2099";
    engine::GameObject& screen = world.create_object("Year");
    screen.add_component<engine::SpriteRenderer>();
    screen.add_child("Label").add_component<engine::TextLabel>();
    auto& year = screen.add_component<YearSplashScript>();
    screen.add_component<ShowLastYear>().yearSplashScript = &year;
    world.step(engine::World::kHeadlessFrame);
    EXPECT_EQ(screen.get_component_in_children<engine::TextLabel>()->text, "YEAR  2099");
    EXPECT_TRUE(year.init);
    EXPECT_FALSE(log.contains("Dej mie 2099"));  // it stays; nothing fades
    // The year is one more than the first number, so 13 gives 14; 79 lies beyond the second
    // number, 78, and gives 1.
    EXPECT_EQ(ShowLastYear::YearOf(13, 78), "14");
    EXPECT_EQ(ShowLastYear::YearOf(79, 78), "1");
}

TEST(Splash, APictureKeepsItsAlphaForFourSecondsAndFadesWithItsTintInTheLast) {
    engine::World world;
    engine::GameObject& tint = world.create_object("Tint");
    auto& tintSprite = tint.add_component<engine::SpriteRenderer>();
    tintSprite.color.a = 0.5f;
    engine::GameObject& picture = world.create_object("Picture");
    auto& sprite = picture.add_component<engine::SpriteRenderer>();
    auto& splash = picture.add_component<SplashScript>();
    splash.tint = &tint;
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) world.step(engine::World::kHeadlessFrame);
    };
    // 239 frames are 3.98 s, just short of the fourth second.
    frames(239);
    EXPECT_FLOAT_EQ(sprite.color.a, 1);
    EXPECT_FLOAT_EQ(tintSprite.color.a, 0.5f);
    frames(31);  // 4.5 s: half a second left
    // The tolerance is a little over one frame of fade, 1/60 or about 0.017.
    EXPECT_NEAR(sprite.color.a, 0.5f, 0.02f);
    // The tint began at 0.5 and still has 0.5 here, so its alpha follows the time left and is not
    // scaled from where it started.
    EXPECT_NEAR(tintSprite.color.a, 0.5f, 0.02f);
    // Frame 285 is 4.75 s, a quarter of a second before the end.
    frames(15);
    EXPECT_NEAR(tintSprite.color.a, 0.25f, 0.02f);
    frames(20);
    // At frame 305, past five seconds, the script has removed only itself; the picture and its
    // sprite remain, fully transparent.
    EXPECT_EQ(picture.get_component<SplashScript>(), nullptr);
    EXPECT_FLOAT_EQ(sprite.color.a, 0);
    EXPECT_TRUE(picture.is_live());
}
