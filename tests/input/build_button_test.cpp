// The build button: offering, the gate lid, refused presses, the reminder wiggles with
// their flare, and the grace period of a lifted finger on touch screens.
#include "support/play_world.hpp"

#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/tween_manager.hpp"

using namespace qx;
using qx::testing::PlayWorld;
using qx::testing::play_fixture;

namespace {

engine::SpriteRenderer& Lid(PlayWorld& w) { return *w.button().gateSpriteFilled; }
engine::Image& Picture(PlayWorld& w) { return *w.button().towerImage; }

// Registers the fixture under the same name that is then opened, so the order of the two calls
// matters. Each test starts from this fresh level with nothing offered yet.
void Open(PlayWorld& w) {
    w.add_level("Three", play_fixture("three.toml"));
    w.open("Three");
}

}  // namespace

// Runs both calls in the state where they have nothing to do: an unlock before any tower is
// offered, and a lock on a button that is already locked.
TEST(BuildButton, UnlockWithoutATowerAndLockWhenLockedDoNothing) {
    PlayWorld w;
    Open(w);
    EventTriggerProxy& b = w.button();
    b.Unlock(false);
    EXPECT_TRUE(b.locked);
    EXPECT_FALSE(w.log.contains("Unlock"));
    w.until([&] { return w.offered(); });
    w.press(w.button_position());  // the pick locks it, with the lid's bounce
    EXPECT_TRUE(b.locked);
    EXPECT_TRUE(w.world.tweens().is_tweening(&Lid(w).game_object()));
    // Lets the bounce from the pick run out. Otherwise a tween seen after Lock() could be left
    // over from the pick and would say nothing about the second lock.
    w.seconds(1);
    ASSERT_FALSE(w.world.tweens().is_tweening(&Lid(w).game_object()));
    b.Lock();
    EXPECT_FALSE(w.world.tweens().is_tweening(&Lid(w).game_object()));
    // The lid rests at scale 100, so a bounce that was started or cut off halfway would show up
    // here.
    EXPECT_EQ(Lid(w).game_object().transform().local_scale(), (engine::Vec3{100, 100, 100}));
}

TEST(BuildButton, AFlashedOfferShowsThePictureAFiftiethOfASecondLater) {
    PlayWorld w;
    Open(w);
    EventTriggerProxy& b = w.button();
    const engine::TemplateRef tower = w.gm->lvlmanager()->TowerPrefab(1);
    b.SetTowerPrefab(tower, 1, true);
    EXPECT_TRUE(w.log.contains("Next tower 1"));
    EXPECT_FALSE(Picture(w).enabled());
    // A frame is 1/60 s, so after one frame 0.017 s have passed, short of 0.02 s. The second frame
    // brings 0.033 s and the picture appears.
    w.frames(1);
    EXPECT_FALSE(Picture(w).enabled());
    w.frames(1);
    EXPECT_TRUE(Picture(w).enabled());
    EXPECT_TRUE(b.get_component<engine::Button>()->enabled());
    EXPECT_NE(Picture(w).sprite, nullptr);
    // Without the flash the picture is there at once; with none the button goes blank.
    b.SetTowerPrefab(tower, 2, false);
    EXPECT_TRUE(Picture(w).enabled());
    b.SetTowerPrefab(nullptr, 0, false);
    EXPECT_FALSE(Picture(w).enabled());
    EXPECT_FALSE(b.get_component<engine::Button>()->enabled());
    // With no tower to offer, the picture and the button component go off, but the lid stays
    // drawn.
    EXPECT_TRUE(Lid(w).enabled());
}

TEST(BuildButton, UnlockingFliesTheLidOffAndLockingPutsItBack) {
    PlayWorld w;
    Open(w);
    EventTriggerProxy& b = w.button();
    // Read before the unlock, because the flight moves the lid and the later checks measure from
    // this point.
    const engine::Vec3 rest = b.gateSpritePos;
    w.until([&] { return !b.locked; });
    EXPECT_TRUE(w.log.contains("Unlock"));
    engine::GameObject& lid = Lid(w).game_object();
    // The waits add up from the unlock: at 0.2 s the lid is at its rest height, at 0.35 s half a
    // unit above it, and by 1.75 s it has come down 5 units below, 1.5 to the right, turned by -25
    // and faded out.
    w.seconds(0.2f);
    EXPECT_NEAR(lid.transform().position().y, rest.y, 0.02);
    w.seconds(0.15f);
    EXPECT_NEAR(lid.transform().position().y, rest.y + 0.5f, 0.02);
    w.seconds(1.4f);
    EXPECT_NEAR(lid.transform().position().y, rest.y - 5, 1e-3);
    EXPECT_NEAR(lid.transform().position().x, rest.x + 1.5f, 1e-3);
    EXPECT_NEAR(lid.transform().rotation(), -25, 1e-3);
    EXPECT_FLOAT_EQ(Lid(w).color.a, 0);
    // The pick locks the button again. Position, rotation and alpha must be back as soon as the
    // press returns, without a flight home.
    w.press(w.button_position());
    EXPECT_EQ(lid.transform().position(), rest);
    EXPECT_FLOAT_EQ(lid.transform().rotation(), 0);
    EXPECT_FLOAT_EQ(Lid(w).color.a, 1);
}

TEST(BuildButton, PressesOnALockedButtonOrDuringALockAreRefused) {
    PlayWorld w;
    Open(w);
    // Nothing has been offered so soon after opening, so this press meets the locked button, and
    // the release finds no drag to end.
    w.press(w.button_position());
    w.release();
    EXPECT_TRUE(w.log.contains("Cant pick tower, locked"));
    EXPECT_TRUE(w.log.contains("No draging but got drop?"));
    w.until([&] { return w.offered(); });
    // Now the button itself is open and only the timed lock stands in the way. The press must
    // leave no tower in hand and no drag behind, or the release would try to place something.
    GameManager::setLockRestartFor(0.5f);
    w.press(w.button_position());
    EXPECT_TRUE(w.log.contains("naciskasz a wieze zakolejkowane wracaja"));
    EXPECT_EQ(w.spawner().draggedTowerInstance, nullptr);
    w.release();
    EXPECT_TRUE(w.log.contains("Nothing to place"));
    EXPECT_FALSE(w.button().drag);
}

TEST(BuildButton, TheReminderWigglesTenTimesALevelWithTheFlareOnMeanwhile) {
    PlayWorld w;
    Open(w);
    EventTriggerProxy& b = w.button();
    engine::GameObject& flare = *b.flareObject;
    EXPECT_FALSE(flare.active_self());
    w.until([&] { return w.offered(); });
    w.frames(1);
    // The first wiggle is due at once.
    EXPECT_EQ(b.repeatToDisable, 9);
    EXPECT_TRUE(flare.active_self());
    EXPECT_TRUE(w.world.tweens().is_tweening(&Picture(w).game_object()));
    // The first wiggle has brought the count from 10 to 9. The other nine come 2.8 s apart, so the
    // last is due after 25.2 s, and 0.2 s is added as a margin.
    w.seconds(2.8f * 9 + 0.2f);
    EXPECT_EQ(b.repeatToDisable, 0);
    w.frames(1);
    EXPECT_FALSE(flare.active_self());
    // Longer than two further intervals (5.6 s). With the count at 0 no wiggle may be running, and
    // the picture must have come to rest upright.
    w.seconds(6);
    EXPECT_FALSE(w.world.tweens().is_tweening(&Picture(w).game_object()));
    EXPECT_FLOAT_EQ(Picture(w).game_object().transform().local_rotation(), 0);
}

TEST(BuildButton, TheReminderPausesWhileTheButtonIsLocked) {
    PlayWorld w;
    Open(w);
    EventTriggerProxy& b = w.button();
    w.until([&] { return w.offered(); });
    w.frames(1);
    w.press(w.button_position());
    // Taken after the press, so it is the count at which the lock caught the reminder.
    const int left = b.repeatToDisable;
    // Eight seconds hold at least two intervals of 2.8 s, so a reminder that went on would have
    // lowered the count.
    w.seconds(8);
    EXPECT_EQ(b.repeatToDisable, left);
    EXPECT_FALSE(b.flareObject->active_self());
}

TEST(BuildButton, OnDesktopsTheReleaseDropsAtOnce) {
    PlayWorld w;
    Open(w);
    w.until([&] { return w.offered(); });
    w.press(w.button_position());
    w.move(w.cell(0, 0));
    // Cleared so that the line looked for next can only come from the release.
    w.log.clear();
    w.release();
    EXPECT_TRUE(w.log.contains("PlaceOrReturnTower"));
    EXPECT_FALSE(w.button().IsTouching());
}

// ---- touch screens ----

namespace {

// Aims the pointer first, because the touch copies its position from there. The touch replaces the
// whole list, and the one frame lets the game see this phase before the next call overwrites it.
void Finger(PlayWorld& w, engine::Vec3 at, engine::TouchPhase phase) {
    w.aim(at);
    engine::Touch t;
    t.finger_id = 0;
    t.position = w.world.input().pointer_position();
    t.phase = phase;
    w.world.input().set_touches({t});
    w.frames(1);
}

// An empty touch list for one frame, which follows the frame of the ended phase: from here on no
// finger is on the screen.
void Lift(PlayWorld& w) {
    w.world.input().set_touches({});
    w.frames(1);
}

// Picks the offered tower with a finger and drags it so the tower (0.25 above the
// finger) stands over cell (x, y); lifts the finger there.
void TouchDrag(PlayWorld& w, int x, int y) {
    w.until([&] { return w.offered(); });
    Finger(w, w.button_position(), engine::TouchPhase::began);
    // The finger aims 0.25 below the cell's centre, which puts the tower on the centre.
    const engine::Vec3 under = w.cell(x, y) - engine::Vec3{0, 0.25f, 0};
    Finger(w, under, engine::TouchPhase::moved);
    Finger(w, under, engine::TouchPhase::ended);
}

}  // namespace

TEST(BuildButtonTouch, TouchingAgainNearTheLiftPointWithinTheGraceKeepsTheTower) {
    PlayWorld w(engine::Platform::android);
    Open(w);
    ASSERT_TRUE(GameManager::IS_MOBILE);
    EXPECT_EQ(TowerSpawnerPro::towerOffset, (engine::Vec2{0, 0.25f}));
    TouchDrag(w, 1, 0);
    // The lift only marks the drop as pending. Nothing is placed until the grace runs out or
    // another touch decides.
    EXPECT_TRUE(w.button().drop);
    EXPECT_FALSE(w.log.contains("PlaceOrReturnTower"));
    Lift(w);
    // Subtracting -0.2 puts the new touch 0.2 to the right of the lift point, well within the half
    // unit that keeps the tower.
    const engine::Vec3 near = w.cell(1, 0) - engine::Vec3{-0.2f, 0.25f, 0};
    Finger(w, near, engine::TouchPhase::began);
    EXPECT_FALSE(w.button().drop);
    EXPECT_TRUE(w.button().drag);
    EXPECT_NE(w.spawner().draggedTowerInstance, nullptr);
    // The same tower goes on to the energy at (0, 0).
    const engine::Vec3 under = w.cell(0, 0) - engine::Vec3{0, 0.25f, 0};
    Finger(w, under, engine::TouchPhase::moved);
    Finger(w, under, engine::TouchPhase::ended);
    Lift(w);
    EXPECT_FALSE(w.log.contains("PlaceOrReturnTower"));
    // Outlasts the grace, so the pending drop is carried out. The 0.3 s after it cover the
    // landing, which takes 0.2 s.
    w.seconds(0.25f);
    EXPECT_TRUE(w.log.contains("PlaceOrReturnTower"));
    w.seconds(0.3f);
    ASSERT_EQ(w.gm->buildTowers.size(), 1u);
    EXPECT_EQ(w.gm->buildTowers[0].tower->get_component<TowerScript>()->getTile(), &w.tile(0, 0));
}

TEST(BuildButtonTouch, TouchingFartherAwayDropsTheTowerAtTheNewTouch) {
    PlayWorld w(engine::Platform::android);
    Open(w);
    TouchDrag(w, 1, 1);
    Lift(w);
    // Touches down under another tile while the drop from (1, 1) is still pending. The drop is
    // carried out in that frame and takes the new place, so the tower ends up on (2, 0).
    Finger(w, w.cell(2, 0) - engine::Vec3{0, 0.25f, 0}, engine::TouchPhase::began);
    EXPECT_TRUE(w.log.contains("PlaceOrReturnTower"));
    w.seconds(0.3f);
    ASSERT_EQ(w.gm->buildTowers.size(), 1u);
    EXPECT_EQ(w.gm->buildTowers[0].tower->get_component<TowerScript>()->getTile(), &w.tile(2, 0));
}

TEST(BuildButtonTouch, AFingerThatStaysAwayEndsTheDragAfterTheGrace) {
    PlayWorld w(engine::Platform::android);
    Open(w);
    TouchDrag(w, 0, 0);
    Lift(w);
    // Together with the frame in Lift this makes 10/60 s, about 0.17 s, and the drop is still
    // pending. Three more frames make 13/60 s, about 0.22 s, and the grace is over.
    w.frames(9);
    EXPECT_TRUE(w.button().drop);
    w.frames(3);
    EXPECT_FALSE(w.button().drop);
    EXPECT_TRUE(w.log.contains("PlaceOrReturnTower"));
}

TEST(BuildButtonTouch, OnlyAFingerBackWithinHalfAUnitOfTheLiftPointKeepsTheTower) {
    struct Case {
        float away;
        bool keeps;
    };
    // One distance on each side of the half unit. Each case gets a world of its own, so the first
    // drag cannot affect the second.
    for (const Case c : {Case{0.4f, true}, Case{0.6f, false}}) {
        SCOPED_TRACE(c.away);
        PlayWorld w(engine::Platform::android);
        Open(w);
        TouchDrag(w, 1, 1);
        Lift(w);
        // The distance counts from where the finger was lifted, 0.25 below the tower, and not from
        // the cell's centre.
        const engine::Vec3 lifted = w.cell(1, 1) - engine::Vec3{0, 0.25f, 0};
        Finger(w, lifted + engine::Vec3{c.away, 0, 0}, engine::TouchPhase::began);
        EXPECT_EQ(w.button().drag, c.keeps);
        // False either way: a kept tower cancels the pending drop, and a touch too far off carries
        // it out.
        EXPECT_FALSE(w.button().drop);
        EXPECT_EQ(w.log.contains("PlaceOrReturnTower"), !c.keeps);
    }
}
