// The tower belt: boxes per level, the first hand-over 3.25 s into a level, advancing
// after each turn, running back on undo, and the looping sequence.
#include "support/play_world.hpp"

#include "engine/render/sprite_renderer.hpp"
#include "input/tower_box.hpp"

using namespace qx;
using qx::testing::LevelFolder;
using qx::testing::PlayWorld;
using qx::testing::play_fixture;

namespace {

// A box takes its new slot id when a move begins, not when it arrives, so this list shows where
// the boxes are heading.
std::vector<int> Slots(BoxController& belt) {
    std::vector<int> out;
    for (auto& b : belt.boxes) out.push_back(b->SlotId());
    return out;
}

// The settings text is placed before the house section, so its keys belong to [settings]. The
// single house sits right above the energy field.
std::string Level(const std::string& settings) {
    return "board = \"\"\"\n.  .  home  .  .\n.  .  E  .  .\n.  .  .  .  .\n.  .  .  .  .\n\"\"\"\n"
           "[settings]\nlevel = 9\n" +
           settings + "\n[house.home]\nneeds = [\"energy\"]\n";
}

}  // namespace

TEST(Belt, AThreeTowerLevelQueuesThreeBoxesAndTheFirstArrivesAfterThreeAndAQuarterSeconds) {
    PlayWorld w;
    w.add_level("Three", play_fixture("three.toml"));
    w.open("Three");
    BoxController& belt = w.belt();
    // The belt owns 25 boxes, and a level uses only as many as it has towers; boxes holds those in
    // use.
    EXPECT_EQ(belt.allBoxes.size(), 25u);
    // The boxes took their slot ids 5, 6, 7 and set off for 0, 1, 2 at once.
    EXPECT_EQ(Slots(belt), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(w.log.contains("Start BoxManager"));
    EXPECT_TRUE(w.log.contains("NextTower True"));
    // The sign of moving is the direction: 1 forward, -1 back, 0 at rest.
    EXPECT_EQ(belt.moving, 1);
    w.seconds(3.2f);
    EXPECT_EQ(w.button().towerPrefab, nullptr);
    EXPECT_TRUE(w.button().locked);
    // Three more frames bring the time to 3.25 s, when the button gets the first tower's prefab
    // and unlocks.
    w.frames(3);
    EXPECT_EQ(w.button().towerPrefab, w.gm->lvlmanager()->TowerPrefab(0));
    EXPECT_FALSE(w.button().locked);
    EXPECT_EQ(w.button().towerOrderId, 0);
    EXPECT_EQ(belt.moving, 0);
    const engine::Vec3 at = belt.boxes[0]->game_object().transform().position();
    EXPECT_NEAR(at.x, belt.GetSlotPosition(0).x, 1e-4);
    EXPECT_NEAR(at.y, belt.GetSlotPosition(0).y, 1e-4);
    // The boxes behind stand one and two slots back once they have arrived.
    w.seconds(0.5f);
    EXPECT_NEAR(belt.boxes[2]->game_object().transform().position().y, belt.GetSlotPosition(2).y, 1e-4);
}

// Each turn takes one from every id. A box at 0 goes to -1, where it takes the number but does not
// travel, and three turns turn 0, 1, 2 into -3, -2, -1.
TEST(Belt, EachTurnAdvancesOneSlotAndAfterTheLastTowerTheButtonGetsNothingMore) {
    PlayWorld w;
    w.add_level("Three", play_fixture("three.toml"));
    w.open("Three");
    w.build(0, 0);
    EXPECT_EQ(Slots(w.belt()), (std::vector<int>{-1, 0, 1}));
    w.seconds(0.4f);
    EXPECT_EQ(w.button().towerOrderId, 1);
    EXPECT_TRUE(w.log.contains("Not moving to -1"));
    w.build(2, 0);
    w.build(4, 0);
    EXPECT_EQ(Slots(w.belt()), (std::vector<int>{-3, -2, -1}));
    w.seconds(1);
    // The last tower went; the button stays shut with nothing new to offer.
    EXPECT_TRUE(w.button().locked);
    // Tower numbers start at 0, so 2 is the last of three. It is announced once, and the fourth
    // advance the last turn might cause must not ask for a tower 3.
    EXPECT_EQ(w.log.count("Next tower 2"), 1u);
    EXPECT_FALSE(w.log.contains("Next tower 3"));
}

TEST(Belt, UndoRunsTheBeltBackAndReoffersTheTowerOnceItHasFlownBack) {
    PlayWorld w;
    w.add_level("Three", play_fixture("three.toml"));
    w.open("Three");
    w.build(0, 0);
    // Cleared so that the lines checked below come from the undo and not from the first hand-over.
    w.log.clear();
    w.tap_restart();
    EXPECT_TRUE(w.log.contains("PrevTower"));
    EXPECT_EQ(Slots(w.belt()), (std::vector<int>{0, 1, 2}));
    // The ids are back at once, but the belt is still running backwards; the button is filled
    // again only when the tower has returned, within the 0.4 s below.
    EXPECT_EQ(w.belt().moving, -1);
    EXPECT_EQ(w.button().towerPrefab, nullptr);  // emptied while the tower flies back
    w.seconds(0.4f);
    EXPECT_TRUE(w.log.contains("ReturnTower"));
    EXPECT_TRUE(w.log.contains("Unlock box TowerBox(Clone)"));
    EXPECT_EQ(w.button().towerOrderId, 0);
    EXPECT_NE(w.button().towerPrefab, nullptr);
    EXPECT_FALSE(w.button().locked);
}

TEST(Belt, BackStepBeforeTheFirstAdvanceDoesNothing) {
    PlayWorld w;
    w.add_level("Three", play_fixture("three.toml"));
    w.open("Three");
    BoxController& belt = w.belt();
    // Restart sets the boxes back to their waiting ids, the state before the first advance. From
    // there a step back would move them beyond their start, so PrevTower has to leave both ids and
    // motion alone.
    belt.Restart(*w.gm->lvlmanager());
    EXPECT_EQ(Slots(belt), (std::vector<int>{5, 6, 7}));
    belt.PrevTower();
    EXPECT_EQ(Slots(belt), (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(belt.moving, 0);
}

TEST(Belt, ALoopingLevelFillsEveryBoxWithItsSequenceInTurn) {
    LevelFolder dir;
    PlayWorld w;
    w.add_level("Loop", dir.write("loop.toml", Level("towerPrefab1 = \"arc\"\ntowerPrefab2 = \"bomb\"\nloopTowers = true")));
    w.open("Loop");
    BoxController& belt = w.belt();
    // A looping level puts all 25 boxes to use, however short its sequence.
    ASSERT_EQ(belt.boxes.size(), 25u);
    for (size_t i = 0; i < belt.boxes.size(); ++i) {
        // With two towers in the sequence, even boxes hold the first and odd ones the second. The
        // id still counts on without wrapping, so box 3 has id 3 and the second tower.
        EXPECT_EQ(belt.boxes[i]->GetPrefab(), w.gm->lvlmanager()->TowerPrefab(static_cast<int>(i % 2))) << i;
        EXPECT_EQ(belt.boxes[i]->GetId(), static_cast<int>(i));
    }
    // Boxes past slot 10 keep waiting at the far end.
    EXPECT_EQ(belt.boxes[11]->SlotId(), 11);
    EXPECT_TRUE(w.log.contains("Not moving to 11"));
    const engine::Vec3 far = belt.GetSlotPosition(5);
    EXPECT_NEAR(belt.boxes[11]->game_object().transform().position().y, far.y, 1e-4);
    w.seconds(4);
    EXPECT_NEAR(belt.boxes[11]->game_object().transform().position().y, far.y, 1e-4);
    // allTowers is a number of its own here, 20, and not the 25 boxes on the belt.
    EXPECT_EQ(w.gm->lvlmanager()->allTowers, 20);
}

TEST(Belt, ALoopingSequenceWithoutTowersGetsNoBoxesAndSaysSo) {
    // Level files refuse such a level; settings made otherwise still leave a sound belt.
    PlayWorld w;
    w.add_level("Three", play_fixture("three.toml"));
    w.open("Three");
    engine::GameObject& o = w.world.create_object("settings");
    // The object is switched off before the component is added, so that loopTowers is already set
    // when it becomes active.
    o.set_active(false);
    auto& settings = o.add_component<LVLsettings>();
    settings.loopTowers = true;
    o.set_active(true);
    w.belt().Restart(settings);
    EXPECT_TRUE(w.belt().boxes.empty());
    EXPECT_TRUE(w.log.contains("Looping level without towers"));
    // An empty belt must also stand an advance. The wait of 4 s is longer than the 3.25 s a first
    // hand-over takes, and the button stays empty and shut.
    w.belt().NextTower(true);
    w.seconds(4);
    EXPECT_EQ(w.button().towerPrefab, nullptr);
    EXPECT_TRUE(w.button().locked);
}

TEST(Belt, ABoxShowsItsTowersPictureAndNothingWithoutOne) {
    PlayWorld w;
    w.add_level("Three", play_fixture("three.toml"));
    w.open("Three");
    TowerBox& used = *w.belt().boxes[0];
    auto* sr = used.get_component<engine::SpriteRenderer>();
    EXPECT_TRUE(sr->enabled());
    EXPECT_EQ(sr->sprite, used.towerUp_1);
    // Box 10 is beyond the three in use, so it has no tower to show.
    TowerBox& spare = *w.belt().allBoxes[10];
    EXPECT_FALSE(spare.get_component<engine::SpriteRenderer>()->enabled());
    // A type without a picture switches the renderer off, instead of leaving the previous tower's
    // picture on the box.
    used.SetType(7);
    EXPECT_FALSE(sr->enabled());
}

TEST(Belt, SlotPositionsHoldAtBothEndsAndAMoveOutsideTheSlotsOnlyTakesTheId) {
    PlayWorld w;
    w.add_level("Three", play_fixture("three.toml"));
    w.open("Three");
    BoxController& belt = w.belt();
    // Ids run on past both ends of the belt, but positions do not: -3 gives the place of slot 0,
    // and 9 that of slot 5.
    EXPECT_EQ(belt.GetSlotPosition(-3), belt.GetSlotPosition(0));
    EXPECT_EQ(belt.GetSlotPosition(9), belt.GetSlotPosition(5));
    TowerBox& box = *belt.boxes[0];
    bool called = false;
    // Slot 6 is past the last position, so the box takes the id without a tween and the callback
    // is never run. Code that waits for an arrival cannot rely on it here.
    box.MoveToSlot(6, 0, [&](TowerBox&) { called = true; }, false);
    EXPECT_EQ(box.SlotId(), 6);
    EXPECT_TRUE(w.log.contains("Not moving to 6"));
    w.frames(5);
    EXPECT_FALSE(called);
    // A move to the slot it holds still reports, after its delay.
    box.MoveToSlot(6, 0, nullptr, false);
    // This move makes 4 the current slot, so that the next call is a move to the slot already
    // held.
    box.MoveToSlot(4, 0, nullptr, false);
    box.MoveToSlot(4, 0.1f, [&](TowerBox&) { called = true; }, false);
    // The delay of 0.1 s is six frames: after five the callback has not run, after seven it has.
    w.frames(5);
    EXPECT_FALSE(called);
    w.frames(2);
    EXPECT_TRUE(called);
}

TEST(Belt, AReofferWithNoBoxAtTheButtonIsAnError) {
    PlayWorld w;
    w.add_level("Three", play_fixture("three.toml"));
    w.open("Three");
    // Restart leaves the boxes at 5, 6 and 7, so no box has slot 0, the one whose tower
    // ReturnTower would offer again.
    w.belt().Restart(*w.gm->lvlmanager());  // every box back at the far end
    w.belt().ReturnTower();
    EXPECT_TRUE(w.log.contains("ReturnTower - failed! BUG?"));
    EXPECT_EQ(w.button().towerPrefab, nullptr);
}

// The strip changes its picture every 0.1 s: after 0.35 s it is at 3, and at 0.45 s it has wrapped
// to 0, so four pictures make one round.
TEST(Belt, TheStripRunsForwardWhileBoxesMoveAndStopsAtTheHandOver) {
    PlayWorld w;
    w.add_level("Three", play_fixture("three.toml"));
    w.open("Three");
    BoxController& belt = w.belt();
    auto* strip = belt.beltRenderer.get();
    w.seconds(0.35f);
    EXPECT_EQ(belt.nextFrame, 3);
    EXPECT_EQ(strip->sprite, belt.beltFrames[3]);
    w.seconds(0.1f);
    EXPECT_EQ(belt.nextFrame, 0);  // past the last frame: back to the first
    // This is 3.45 s into the level, after the hand-over at 3.25 s. The strip has stopped by then,
    // even though the last box only arrives at about 3.55 s.
    w.seconds(3);
    const int stopped = belt.nextFrame;
    w.seconds(1);
    EXPECT_EQ(belt.nextFrame, stopped);
}

// The boxes should arrive at 3.25 s, 3.40 s and 3.55 s, which is 0.15 s apart for each place in
// the queue.
TEST(Belt, OnLevelStartEachBoxReachesItsSlotFifteenHundredthsOfASecondAfterTheOneBefore) {
    PlayWorld w;
    w.add_level("Three", play_fixture("three.toml"));
    w.open("Three");
    BoxController& belt = w.belt();
    ASSERT_EQ(belt.boxes.size(), 3u);
    std::vector<float> arrival;
    float t = 0;
    for (auto& box : belt.boxes) {
        // until gives the frames it stepped, and each wait starts where the one before ended, so t
        // adds up to the time since the level opened. This relies on the boxes arriving in belt
        // order.
        t += static_cast<float>(w.until([&] { return !box->tween.active(); })) / 60.0f;
        arrival.push_back(t);
    }
    EXPECT_NEAR(arrival[0], 3.25f, 1.5f / 60.0f);
    for (size_t k = 1; k < arrival.size(); ++k) {
        EXPECT_NEAR(arrival[k] - arrival[0], 0.15f * static_cast<float>(k), 1.5f / 60.0f) << "box " << k;
    }
}
