// The scene controller's turn cycle, its callback order, lock timers and screen shake.
#include "support/level_world.hpp"

#include <unistd.h>

#include <filesystem>

#include "board/toggle_rocks.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/ui.hpp"
#include "pieces/creep_spreading.hpp"

using namespace qx;
using qx::testing::LevelWorld;
using qx::testing::fixture;

namespace {

// Names in list order, so that a whole calling order can be compared at once. Each owner is
// dereferenced and has to be alive.
std::vector<std::string> Owners(const std::vector<TurnCallback>& list) {
    std::vector<std::string> out;
    for (const auto& c : list) out.push_back(c.owner->game_object().name());
    return out;
}

// Gives the controller a bare button, enough to watch interactable. Without it a test has no
// button of its own to look at.
engine::Button& RestartButton(LevelWorld& w) {
    engine::GameObject& o = w.world.create_object("Restart");
    auto& b = o.add_component<engine::Button>();
    w.gm->restartButton = &b;
    return b;
}

}  // namespace

// The log carries the number of the turn being played or taken back, while turnId counts the turns
// done: "Next turn 0" leaves it at 1, and "Undo turn 0" returns it to 0.
TEST(TurnCycle, AFirstTurnWithoutPiecesStillCountsAndLogs) {
    LevelWorld w;
    w.load(fixture("empty.toml"));
    EXPECT_EQ(w.gm->turnId, 0);
    w.gm->NextTurn();
    EXPECT_TRUE(w.log.contains("Next turn 0"));
    EXPECT_EQ(w.gm->turnId, 1);
    w.gm->UndoTurn();
    EXPECT_TRUE(w.log.contains("Undo turn 0"));
    EXPECT_EQ(w.gm->turnId, 0);
}

// Sorting puts the creep first although it registered third. Pieces of equal rank keep their order
// of registration, so b1 stays before b and a before a1. Undo uses the same order, not the
// reverse.
TEST(TurnCycle, CreepActsFirstThenWormsByTurnOrderOnEveryTurnAndUndo) {
    LevelWorld w;
    w.load(fixture("order.toml"));
    // Registered in board order: b1, b, the creep, a, a1.
    const std::vector<std::string> expected{"Creep(Clone)", "b1", "b", "a", "a1"};
    EXPECT_EQ(Owners(GameManager::SortDelegates(w.gm->onNextTurn)), expected);
    EXPECT_EQ(Owners(GameManager::SortDelegates(w.gm->onUndoTurn)), expected);
    w.gm->NextTurn();
    const auto m = w.log.messages();
    // b (order 1) cleared the claims of the new turn, a (order 2) followed.
    const auto dxB = std::find(m.begin(), m.end(), "dx = 1, dy = 0");
    const auto dxA = std::find(m.begin(), m.end(), "dx = -1, dy = 0");
    // Both messages must be present before their positions are compared: if a's were missing, dxA
    // would be the end of the list and the order check would pass for nothing.
    ASSERT_NE(dxB, m.end());
    ASSERT_NE(dxA, m.end());
    EXPECT_LT(dxB, dxA);
    EXPECT_TRUE(w.tile(1, 1).HasCreep());  // the creep grew before b could move there
}

// Follows one tower from placing to the next hand-out: the lock and the shake start at once, the
// turn waits for the power effects, the rocks' tag flips with the turn, and the next tower comes a
// little later.
TEST(TurnCycle, APlacedTowerPlaysItsTurnAfterItsEffectsAndHandsOutTheNext) {
    LevelWorld w;
    w.load(fixture("order.toml"));
    auto* rock = w.tile(3, 0).game_object().get_component_in_children<qx::ToggleRocks>();
    engine::GameObject& tower = w.build(0, 2, 0);
    ASSERT_EQ(w.gm->buildTowers.size(), 1u);
    EXPECT_EQ(w.gm->buildTowers[0].tower.get(), &tower);
    // The wait before the turn is played: the controller's effect delay plus 0.2 s.
    const float d = w.gm->delayPowerFx + 0.2f;
    // Locked for the turn's delay plus a frame, which the lock itself extends by a frame.
    EXPECT_FLOAT_EQ(w.gm->restartButtonLockTimer, d + 2.0f / 30.0f);
    EXPECT_FLOAT_EQ(GameManager::shakePower, 0.08f);
    EXPECT_TRUE(w.gm->nextTurnRoutine);
    // Stops 0.02 s short of the turn. The two frames that follow add 2/60 s, about 0.033 s, which
    // carries the clock past it.
    w.seconds(d - 0.02f);
    EXPECT_FALSE(w.log.contains("Next turn 0"));
    w.frames(2);
    EXPECT_TRUE(w.log.contains("Next turn 0"));
    EXPECT_EQ(w.gm->turnId, 1);
    EXPECT_TRUE(rock->game_object().compare_tag("Blocker"));  // flipped with the turn
    EXPECT_FALSE(rock->areBlocking);                            // the picture 0.7 s later
    // Still 0 straight after the turn, because the next tower is handed out by the same routine
    // after a further short pause.
    EXPECT_EQ(w.gm->firstLockedButton, 0);
    w.seconds(0.1f);
    EXPECT_EQ(w.gm->firstLockedButton, 1);  // the next tower was handed out
    EXPECT_FALSE(w.gm->world().routines().is_running(w.gm->nextTurnRoutine));
    // Together with the 0.1 s before, about 0.8 s have passed since the turn, past the 0.7 s the
    // picture takes.
    w.seconds(0.7f);
    EXPECT_TRUE(rock->areBlocking);
}

// The portal has to be a child of the tile before TowerBuild runs, as that is what makes the tile
// a warp. The shake and the lock still happen, but no turn routine starts, and a second later
// turnId is still 0.
TEST(TurnCycle, BuildingOnAWarpPlaysNoTurn) {
    LevelWorld w;
    w.load(fixture("empty.toml"));
    Tile& t = w.tile(2, 2);
    w.world.instantiate(*w.content->templates.warpPortal, &t.game_object());
    engine::GameObject& tower = w.spawn_tower(0);
    w.gm->TowerBuild(nullptr, tower, t);
    EXPECT_FLOAT_EQ(GameManager::shakePower, 0.08f);
    EXPECT_GT(w.gm->restartButtonLockTimer, 0.0f);
    EXPECT_FALSE(w.gm->nextTurnRoutine);
    w.seconds(1.0f);
    EXPECT_EQ(w.gm->turnId, 0);
    EXPECT_FALSE(w.log.contains("Next turn 0"));
}

// A request for 0 s still locks for 1/30 s. A shorter request leaves a longer lock alone: with 1 s
// running, asking for 0.5 s keeps 1 s.
TEST(LockTimers, ALockLastsAtLeastItsTimePlusAFrameAndNeverShortensAnother) {
    LevelWorld w;
    w.load(fixture("empty.toml"));
    engine::Button& restart = RestartButton(w);
    GameManager::setLockRestartFor(0);
    EXPECT_FLOAT_EQ(w.gm->restartButtonLockTimer, 1.0f / 30.0f);
    EXPECT_FALSE(restart.interactable);
    w.gm->restartButtonLockTimer = 1.0f;
    GameManager::setLockRestartFor(0.5f);
    EXPECT_FLOAT_EQ(w.gm->restartButtonLockTimer, 1.0f);
    // Only the restart timer was set by hand, yet the build button's lock reads 1 s after the call
    // too, so the two run out together.
    EXPECT_FLOAT_EQ(w.gm->buildTowerButtonLockTime, 1.0f);
    // The test's frames last 1/60 s, so 30 of them take 0.5 s off both timers.
    w.frames(30);
    EXPECT_NEAR(w.gm->restartButtonLockTimer, 0.5f, 1e-4f);
    EXPECT_NEAR(w.gm->buildTowerButtonLockTime, 0.5f, 1e-4f);
}

// The end of the lock alone does not wake the button. At firstLockedButton 1 no turn has been
// played and there is nothing to undo; at 2 it wakes, unless the win is already showing.
TEST(LockTimers, TheRestartButtonWakesOnlyAfterAPlayedTurnAndNeverAfterTheWin) {
    struct Case {
        int firstLockedButton;
        bool won;
        bool interactable;
    } cases[] = {{1, false, false}, {2, false, true}, {2, true, false}};
    for (auto c : cases) {
        LevelWorld w;
        w.load(fixture("empty.toml"));
        engine::Button& restart = RestartButton(w);
        w.gm->firstLockedButton = c.firstLockedButton;
        w.gm->tintShown = c.won;
        // The lock lasts 0.1 s plus 1/30 s, about 0.133 s or eight frames of 1/60 s. After seven
        // frames it still holds, and after nine it is over.
        GameManager::setLockRestartFor(0.1f);
        w.frames(7);
        EXPECT_FALSE(restart.interactable);
        w.frames(2);
        EXPECT_LE(w.gm->restartButtonLockTimer, 0.0f);
        EXPECT_EQ(restart.interactable, c.interactable) << c.firstLockedButton << " " << c.won;
    }
}

// Each frame keeps 0.65 of the shake: 0.08 becomes 0.052, then 0.0338, down to 0.00928 in the
// fifth frame. The sixth would give about 0.006, but the shake is cut to zero instead and the
// camera returns to its exact place.
TEST(ScreenShake, TheShakeFadesByAThirdEachFrameAndPinsTheCameraAfterwards) {
    LevelWorld w;
    w.load(fixture("empty.toml"));
    engine::GameObject& cam = w.world.main_camera()->game_object();
    GameManager::ScreenShake(0.08f);
    for (float expected : {0.052f, 0.0338f, 0.02197f, 0.01428f, 0.00928f}) {
        w.frames(1);
        const auto p = cam.transform().position();
        // The size is compared without its sign; x and y carry the same offset, and z must keep
        // the camera's distance.
        EXPECT_NEAR(std::abs(p.x), expected, 1e-5f);
        EXPECT_EQ(p.x, p.y);
        EXPECT_EQ(p.z, -10.0f);
    }
    w.frames(1);
    EXPECT_EQ(cam.transform().position(), engine::Vec3(0, 0, -10));
    EXPECT_EQ(GameManager::shakePower, 0.0f);
}

TEST(SceneController, ASecondControllerNeverTakesOverAndIsRemovedAtOnce) {
    LevelWorld w;
    w.load(fixture("empty.toml"));
    // A mark on the first controller: a value other than the starting 0 shows that it was neither
    // replaced nor reset.
    w.gm->turnId = 3;
    engine::GameObject& other = w.world.create_object("Another");
    engine::Ref<engine::GameObject> second(&other);
    // The newcomer destroys its object while it is being added, with no frame in between. The
    // returned reference is therefore dead already and must not be used; only the Ref may be
    // asked.
    auto& gm2 = other.add_component<GameManager>();
    (void)gm2;
    EXPECT_FALSE(second);
    EXPECT_EQ(GameManager::instance, w.gm);
    EXPECT_EQ(w.gm->turnId, 3);
    w.world.scenes().load_now(w.world, "Level");
    EXPECT_EQ(GameManager::instance, w.gm);  // it survives scene loads
}

// An explosion is added as the last child of the controller, which is how the test finds it, and
// is moved to the target's position. The flag becomes the animator's "reverse".
TEST(SceneController, ExplosionsPlayAtTheTargetForwardsOrBackwards) {
    LevelWorld w;
    w.load(fixture("empty.toml"));
    Tile& t = w.tile(1, 1);
    GameManager::spawnExplosion(&t.game_object().transform(), true);
    engine::GameObject* fx = w.gm->game_object().children().back().get();
    EXPECT_EQ(fx->origin(), w.content->templates.explosion.get());
    EXPECT_EQ(fx->transform().position(), t.game_object().transform().position());
    EXPECT_TRUE(fx->get_component<engine::Animator>()->get_bool("reverse"));
    // The two calls after this, one without a target and one without a prefab, must both return
    // without adding a child.
    const size_t before = w.gm->game_object().child_count();
    GameManager::spawnExplosion(nullptr, false);
    w.gm->bombExplosionPrefab = nullptr;
    GameManager::spawnExplosion(&t.game_object().transform(), false);
    EXPECT_EQ(w.gm->game_object().child_count(), before);
}

TEST(SceneController, BuiltTowersAreCountedByTheProgressStore) {
    LevelWorld w;
    engine::GameObject& store = w.world.create_object("SaveControl");
    auto& save = store.add_component<SaveControl>();
    // The level is loaded after the store is made, so the store has to be kept across scene loads
    // to count the build.
    w.world.dont_destroy_on_load(store);
    w.load(fixture("order.toml"));
    w.build(0, 2, 0);
    EXPECT_EQ(save.TowersBuild(), 1);
}

// The sequence has two towers. The first two hand-outs leave the hint dark; the third finds none
// left, takes firstLockedButton to 3 and lights it.
TEST(TowerStock, TheRestartHintLightsWhenNoTowerIsLeftAndGoesOutOnUndo) {
    LevelWorld w;
    w.load(fixture("order.toml"));
    engine::GameObject& hint = w.world.create_object("RestartFlare");
    hint.set_active(false);
    w.gm->restartFlareFx = &hint;
    ASSERT_EQ(w.settings->allTowers, 2);
    w.gm->UnlockNextTower(true);
    EXPECT_FALSE(hint.active_self());  // within the first half second
    w.seconds(0.5f);
    w.gm->UnlockNextTower(false);
    EXPECT_FALSE(hint.active_self());
    w.gm->UnlockNextTower(false);
    EXPECT_TRUE(hint.active_self());
    EXPECT_EQ(w.gm->firstLockedButton, 3);
    w.gm->LockCurrentTower();
    EXPECT_FALSE(hint.active_self());
    // There are still places to build, so it was the used-up sequence that lit the hint and not a
    // full board.
    EXPECT_TRUE(w.gm->anyPlaceableTiles());
    w.gm->tintShown = true;
    w.gm->UnlockNextTower(false);
    EXPECT_EQ(w.gm->firstLockedButton, 3);
}

TEST(SceneController, TheLiveControllerSavesThePreferencesWhenItGoes) {
    // The process number in the name keeps test runs going on at the same time out of each other's
    // folder.
    const auto dir = std::filesystem::temp_directory_path() / ("quorlex-gm-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Declared outside the block, so that it outlives the world and can still be read after it is
    // gone.
    engine::LogCapture log;
    {
        engine::WorldConfig config;
        config.data_folder = dir;
        engine::World world(config);
        engine::GameObject& o = world.create_object("GameManager");
        o.add_component<GameManager>();
        world.settings().set_int("rateShown", 1);
        world.destroy_immediate(o);
        EXPECT_EQ(GameManager::instance, nullptr);
    }
    EXPECT_TRUE(log.contains("GameManager nuked"));
    EXPECT_TRUE(std::filesystem::exists(dir / "settings.txt"));
    std::filesystem::remove_all(dir);
}
