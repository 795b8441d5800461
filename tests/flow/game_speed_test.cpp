// The game speed: only its three speeds are stored and the stored one starts the next run;
// at a faster speed the player's own gestures keep the player's time, and a tap skips the
// year screen and the wait after a win, which at the game's own pace play out in full.
// (That every level's solution plays the same at twice the speed is the replay test's.)
#include "support/play_world.hpp"
#include "support/three_arcs_level.hpp"

#include "audio/sounds.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "progress/comfort.hpp"
#include "scenes/year_splash_script.hpp"

using namespace qx;
using qx::testing::LevelFolder;
using qx::testing::PlayWorld;

namespace {

void Tap(PlayWorld& w, engine::Vec3 at) {
    w.press(at);
    w.release();
}

}  // namespace

TEST(GameSpeed, OnlyItsThreeSpeedsAreStoredAndTheStoredOneStartsTheNextRun) {
    LevelFolder dir;
    engine::WorldConfig config;
    config.data_folder = dir.path();
    {
        engine::LogCapture log;
        engine::World world(config);
        EXPECT_FLOAT_EQ(Comfort::StoredGameSpeed(world.settings()), 1);
        EXPECT_FALSE(Comfort::SetGameSpeed(world, 3));
        EXPECT_TRUE(log.contains("Game speed must be 1, 1.5 or 2, was 3"));
        EXPECT_FLOAT_EQ(world.time().time_scale(), 1);
        EXPECT_TRUE(Comfort::SetGameSpeed(world, 1.5f));
        EXPECT_FLOAT_EQ(world.time().time_scale(), 1.5f);
        EXPECT_FLOAT_EQ(Comfort::StepGameSpeed(world, 1), 2);
        EXPECT_FLOAT_EQ(Comfort::StepGameSpeed(world, 1), 2);  // the fastest stays
        EXPECT_FLOAT_EQ(Comfort::CycleGameSpeed(world), 1);    // the panel's button goes round
        EXPECT_FLOAT_EQ(Comfort::StepGameSpeed(world, -1), 1);
        EXPECT_FLOAT_EQ(Comfort::CycleGameSpeed(world), 1.5f);
        // A run's own speed is not stored.
        EXPECT_TRUE(Comfort::UseGameSpeedForRun(world, 2));
        ASSERT_TRUE(world.settings().save());
    }
    {
        engine::World world(config);
        Comfort::ApplyStoredGameSpeed(world);
        EXPECT_FLOAT_EQ(world.time().time_scale(), 1.5f);
        // A value the game never writes (a hand-edited file) runs at the game's own pace.
        world.settings().set_float(Comfort::GAME_SPEED_KEY, 7);
        Comfort::ApplyStoredGameSpeed(world);
        EXPECT_FLOAT_EQ(world.time().time_scale(), 1);
    }
}

TEST(GameSpeed, AtDoubleSpeedTheRestartButtonIsStillHeldAFifthOfASecondOfThePlayersTimeToUndoEveryTurn) {
    LevelFolder dir;
    PlayWorld w;
    w.add_level("Three", dir.write("three.toml", qx::testing::kThreeArcsLevel));
    Comfort::UseGameSpeedForRun(w.world, 2);
    w.open("Three");
    w.build(0, 2);
    w.build(4, 2);
    ASSERT_EQ(w.gm->turnId, 2);
    // Held 1/6 s of the player's time (1/3 s of game time): a tap, one turn back.
    w.aim(w.restart().game_object().transform().position());
    w.world.input().set_button(0, true);
    w.frames(10);
    w.world.input().set_button(0, false);
    w.frames(1);
    w.until([&] { return !w.gm->TurnInProgress(); });
    EXPECT_EQ(w.gm->turnId, 1);
    EXPECT_FALSE(w.log.contains("Undo turn 0"));
    w.build(4, 2);
    // Held past 1/5 s: every turn goes, one every tenth of a second of game time.
    w.aim(w.restart().game_object().transform().position());
    w.world.input().set_button(0, true);
    std::vector<int> undoFrames;
    for (int f = 0; f < 20; ++f) {
        const int before = w.gm->turnId;
        w.frames(1);
        if (w.gm->turnId < before) undoFrames.push_back(f);
    }
    w.world.input().set_button(0, false);
    w.frames(1);
    ASSERT_EQ(undoFrames.size(), 2u);
    EXPECT_EQ(undoFrames[0], 12);
    EXPECT_EQ(undoFrames[1] - undoFrames[0], 3);
    EXPECT_EQ(w.gm->turnId, 0);
}

TEST(GameSpeed, AtAFasterSpeedATapSkipsTheYearScreenAndAtTheGamesOwnPaceItDoesNot) {
    for (const float speed : {1.0f, 1.5f}) {
        PlayWorld w;
        Comfort::UseGameSpeedForRun(w.world, speed);
        w.add_quick("LVL75", 75);
        w.open("LVL75");
        Sounds::VolumeMusic(0);  // as a scene change leaves it
        YearSplashScript* s = w.world.find_object_of_type<YearSplashScript>();
        ASSERT_NE(s, nullptr);
        auto* drawing = s->m3->get_component<engine::SpriteRenderer>();
        w.frames(6);
        Tap(w, w.cell(0, 0));
        w.frames(1);
        if (speed == 1) {
            EXPECT_NE(w.world.find_object_of_type<YearSplashScript>(), nullptr) << "at the game's own pace";
            EXPECT_FLOAT_EQ(drawing->color.a, 1);
            EXPECT_FALSE(Sounds::instance->restoringMusic);
            continue;
        }
        EXPECT_EQ(w.world.find_object_of_type<YearSplashScript>(), nullptr) << "at " << speed;
        EXPECT_TRUE(Sounds::instance->restoringMusic) << "the music comes back as at the screen's end";
    }
}

TEST(GameSpeed, AtAFasterSpeedATapAfterAWinMovesOnAtOnceAndAtTheGamesOwnPaceItWaits) {
    for (const float speed : {1.0f, 2.0f}) {
        PlayWorld w;
        Comfort::UseGameSpeedForRun(w.world, speed);
        w.add_quick("LVL5", 5);
        w.add_quick("LVL6", 6);
        w.open("LVL5");
        w.drag_to(2, 2);
        w.until([&] { return w.gm->tintShown; });
        w.frames(3);
        Tap(w, w.cell(0, 0));
        w.frames(1);
        EXPECT_EQ(w.log.contains("Preparing scene 'LVL6'"), speed > 1) << "at " << speed;
        EXPECT_EQ(w.store->towersUsedToWin[5] == 1, speed > 1) << "the win is recorded as the wait ends";
    }
}
