// Dragging a tower from the build button onto the board: the pick, the hover preview,
// landing, refusals that send the tower back, auto-moving towers, warp tiles, and the
// flight back of a built tower on undo.
#include "support/play_world.hpp"

#include "content/scenes/level_builder.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/tween_manager.hpp"
#include "input/is_over_ui.hpp"
#include "input/tweens.hpp"
#include "pieces/enemy_crystal.hpp"
#include "scenes/warp_script.hpp"

using namespace qx;
using qx::testing::LevelFolder;
using qx::testing::PlayWorld;
using qx::testing::play_fixture;

namespace {

void Open(PlayWorld& w, const std::string& file) {
    w.add_level("Level", play_fixture(file));
    w.open("Level");
}

// Null when no tower is being dragged. The pointer does not own the tower, so it must not be used
// after the tower is destroyed.
engine::GameObject* InHand(PlayWorld& w) { return w.spawner().draggedTowerInstance.get(); }

}  // namespace

TEST(Drag, APickPutsTheTowerUnderThePointerAndShowsWhereItWouldGo) {
    PlayWorld w;
    Open(w, "three.toml");
    w.until([&] { return w.offered(); });
    w.press(w.button_position());
    engine::GameObject* tower = InHand(w);
    ASSERT_NE(tower, nullptr);
    EXPECT_TRUE(w.log.contains("picked  tower TowerUp"));
    EXPECT_TRUE(TowerSpawnerPro::dragging);
    // While in hand the tower hangs in the common container, without its shadow and on the "GUI"
    // layer. The landing reverses the last two.
    EXPECT_EQ(tower->parent(), GameManager::towersContainer.get());
    EXPECT_FALSE(tower->find_child("Shadow")->active_self());
    auto* body = tower->find_child("Body")->get_component<engine::SpriteRenderer>();
    EXPECT_EQ(body->sorting_layer, "GUI");
    EXPECT_EQ(body->sorting_order, 101);
    // Picking closes both ways to interfere: the restart button, and the build button, whose
    // picture is gone because the tower is now in the hand.
    EXPECT_FALSE(w.restart().interactable);
    EXPECT_TRUE(w.button().locked);
    EXPECT_FALSE(w.button().towerImage->enabled());
    // The tower lights up twice: "_FlashMix" goes up and back.
    w.frames(5);
    EXPECT_GT(body->material().get_float("_FlashMix"), 0.5f);
    w.frames(20);
    EXPECT_NEAR(body->material().get_float("_FlashMix"), 0, 1e-4);

    w.move(w.cell(2, 0));
    EXPECT_EQ(w.spawner().previouslyDraggedTile.get(), &w.tile(2, 0));
    EXPECT_NEAR(tower->transform().position().x, w.cell(2, 0).x, 1e-4);
    // A second move shows that the preview follows the pointer and does not stick to the first
    // tile.
    w.move(w.cell(3, 2));
    EXPECT_EQ(w.spawner().previouslyDraggedTile.get(), &w.tile(3, 2));
}

TEST(Drag, ALandingTakesAFifthOfASecondAndThenPlaysTheTurn) {
    PlayWorld w;
    Open(w, "three.toml");
    w.drag_to(0, 0);
    engine::GameObject* tower = InHand(w);
    EXPECT_EQ(tower, nullptr);  // handed to the landing
    EXPECT_FALSE(TowerSpawnerPro::dragging);
    // The restart button stays locked for longer than the 0.2 s of the landing, so no undo by it
    // can come between the drop and the build.
    EXPECT_GT(w.gm->restartButtonLockTimer, 0.2f);
    EXPECT_TRUE(w.gm->buildTowers.empty());
    w.frames(10);  // the release's frame and ten more: 11/60 s
    EXPECT_TRUE(w.gm->buildTowers.empty());
    // The twelfth frame completes 12/60 s, the 0.2 s of the landing, and the tower enters the list
    // of built towers.
    w.frames(1);
    ASSERT_EQ(w.gm->buildTowers.size(), 1u);
    EXPECT_TRUE(w.log.contains("Placed tower"));
    engine::GameObject& built = *w.gm->buildTowers[0].tower;
    EXPECT_EQ(w.gm->buildTowers[0].button.get(), &w.button());
    EXPECT_TRUE(built.find_child("Shadow")->active_self());
    // A built tower stands 0.05 below the centre of its cell.
    EXPECT_NEAR(built.transform().position().y, w.cell(0, 0).y - 0.05f, 1e-4);
    EXPECT_EQ(built.find_child("Body")->get_component<engine::SpriteRenderer>()->sorting_layer, "Buildings");
    // The dust is looked for among the tower's own children, under the name given to an
    // instantiated copy.
    bool dust = false;
    for (const auto& c : built.children()) dust = dust || c->name() == "TowerDust(Clone)";
    EXPECT_TRUE(dust);
    EXPECT_TRUE(w.gm->nextTurnRoutine);
}

TEST(Drag, ADropWhereNothingCanBeBuiltSendsTheTowerBackWithAShake) {
    PlayWorld w;
    Open(w, "three.toml");
    w.drag_to(1, 1);  // no resource there
    EXPECT_TRUE(w.log.contains("PlaceOrReturnTower"));
    EXPECT_FALSE(w.log.contains("Placed tower"));
    // The release sets the lock to 1 + 1/30 s, about 1.033 s, and one frame of 1/60 s has already
    // run off, which leaves about 1.017 s.
    EXPECT_NEAR(w.gm->restartButtonLockTimer, 1 + 1.0f / 30.0f - 1.0f / 60.0f, 1e-4);
    EXPECT_FALSE(w.button().locked);  // open again at once, the picture comes with the tower
    // Longer than that lock, so the return has ended: the box is unlocked and no object tagged as
    // a tower is left.
    w.seconds(1.1f);
    EXPECT_TRUE(w.log.contains("Unlock box TowerBox(Clone)"));
    EXPECT_TRUE(w.gm->buildTowers.empty());
    EXPECT_TRUE(w.world.find_all_with_tag("Tower").empty());
}

TEST(Drag, AReleaseOverTheInterfaceReturnsTheTowerEvenAboveABuildableTile) {
    PlayWorld w;
    Open(w, "three.toml");
    // A panel of the interface over the energy at (2, 0).
    engine::GameObject& panel = w.button().game_object().parent()->add_child("Panel");
    // Rect and image together make the panel something the hit test can find at the pointer.
    panel.transform().set_position(w.cell(2, 0));
    panel.add_component<engine::UIRect>().size = {50, 50};
    panel.add_component<engine::Image>();
    w.drag_to(2, 0);
    // A landing takes 0.2 s, so a tower accepted by the tile would be built by now.
    w.seconds(0.5f);
    EXPECT_TRUE(w.gm->buildTowers.empty());
    EXPECT_FALSE(w.log.contains("Placed tower"));
    // Exactly one hit shows that the panel, and nothing else of the interface, was under the
    // pointer.
    EXPECT_EQ(w.spawner().isOverUI->getOverCount({w.world.input().pointer_position().x,
                                                  w.world.input().pointer_position().y, 0}),
              1);
}

TEST(Drag, HoverDoesNotWrapButADropBeyondAWrappingEdgeLandsOnTheOtherSide) {
    PlayWorld w;
    Open(w, "loop.toml");
    w.until([&] { return w.offered(); });
    w.press(w.button_position());
    // Column 4 is the last one, and 1.2 units to the right of its centre lies off the board. The
    // hover finds no tile there, while the drop wraps to column 0 of the same row.
    const engine::Vec3 beyond = w.cell(4, 3) + engine::Vec3{1.2f, 0, 0};
    w.move(beyond);
    EXPECT_EQ(w.spawner().previouslyDraggedTile.get(), nullptr);
    w.release();
    // Enough frames for the landing: 13/60 s is about 0.22 s, against the 0.2 s it needs.
    w.frames(13);
    ASSERT_EQ(w.gm->buildTowers.size(), 1u);
    EXPECT_EQ(w.gm->buildTowers[0].tower->get_component<TowerScript>()->getTile(), &w.tile(0, 3));
}

TEST(Drag, OnPhonesTheTowerFloatsAboveTheFingerAndTheTileBeneathTheTowerCounts) {
    PlayWorld w(engine::Platform::android);
    Open(w, "three.toml");
    w.until([&] { return w.offered(); });
    const auto finger = [&](engine::Vec3 at, engine::TouchPhase phase) {
        w.aim(at);
        w.world.input().set_touches({engine::Touch{0, w.world.input().pointer_position(), phase, 1}});
        w.frames(1);
    };
    finger(w.button_position(), engine::TouchPhase::began);
    // The tower floats 0.25 higher, at 0.70 above the centre of row 0, which is already over row
    // 1. The preview must therefore show (1, 1), although the finger is over (1, 0).
    const engine::Vec3 at = w.cell(1, 0) + engine::Vec3{0, 0.45f, 0};  // still in row 0
    finger(at, engine::TouchPhase::moved);
    EXPECT_EQ(w.spawner().previouslyDraggedTile.get(), &w.tile(1, 1));
    EXPECT_NEAR(InHand(w)->transform().position().y, at.y + 0.25f, 1e-3);
}

TEST(Drag, ATowerWhosePatternWouldReachAnEnemyCrystalIsRefusedAndTheCrystalBursts) {
    PlayWorld w;
    Open(w, "build.toml");
    // The crystal is found as a child of its tile, so the test fails at the assertion below if the
    // fixture no longer has one at (2, 3).
    engine::GameObject* crystalRock = nullptr;
    for (const auto& c : w.tile(2, 3).game_object().children()) {
        if (c->get_component<EnemyCrystal>()) crystalRock = c.get();
    }
    ASSERT_NE(crystalRock, nullptr);
    w.drag_to(2, 2);  // water; the arc above reaches the crystal
    EXPECT_TRUE(w.log.contains("Got rocks, cant build! 1"));
    // The burst starts with the refusal itself, before the tower has flown back.
    EXPECT_EQ(crystalRock->get_component<EnemyCrystal>()->animator->current_state(), "burst");
    w.seconds(1.2f);
    EXPECT_TRUE(w.gm->buildTowers.empty());
}

TEST(Drag, AnAutoMovingTowerFliesToItsTileAndIgnoresTheReleaseAndTheReturn) {
    LevelFolder dir;
    PlayWorld w;
    // Rows count from the bottom, so the E in the third of the four lines is at (2, 1), the same
    // cell that autoMoveTargets names.
    w.add_level("Auto", dir.write("auto.toml", R"(
board = """
.  .  home  .  .
.  .  .  .  .
.  .  E  .  .
.  .  .  .  .
"""
[settings]
level = 9
towerPrefab1 = "up"
autoMoveTargets = [[2, 1]]
[house.home]
needs = ["energy"]
)"));
    w.open("Auto");
    w.until([&] { return w.offered(); });
    w.press(w.button_position());
    EXPECT_TRUE(w.log.contains("Found target tile for tower 0, x=2, y=1"));
    EXPECT_TRUE(w.spawner().autoMove);
    // Moves the pointer elsewhere and lets go. Neither this release nor an explicit ReturnTower
    // may stop the flight, which is why ReturnTower reports false.
    w.move(w.cell(0, 0));
    w.release();
    EXPECT_FALSE(w.log.contains("PlaceOrReturnTower"));
    EXPECT_FALSE(w.spawner().ReturnTower());
    // Time for the flight to arrive. The drop then happens without the pointer, and the 13 frames
    // after it cover the usual landing.
    w.seconds(1.5f);
    EXPECT_TRUE(w.log.contains("PlaceOrReturnTower"));
    EXPECT_FALSE(w.spawner().autoMove);
    w.frames(13);
    ASSERT_EQ(w.gm->buildTowers.size(), 1u);
    EXPECT_EQ(w.gm->buildTowers[0].tower->get_component<TowerScript>()->getTile(), &w.tile(2, 1));
}

TEST(Drag, ADropOnAWarpTileConsumesTheTowerAtOnceAndPlaysNoTurn) {
    PlayWorld w;
    Open(w, "three.toml");
    // The portal is put under the tile's own object, and the assertion makes sure the tile reports
    // it before the drop relies on it.
    w.world.instantiate(*w.setup.content->templates.warpPortal, w.cell(3, 2), 0, &w.tile(3, 2).game_object());
    ASSERT_TRUE(w.tile(3, 2).HasWarp());
    w.drag_to(3, 2);
    // No frames are waited for here, unlike with an ordinary landing. The tower is recorded at
    // once but left inactive.
    ASSERT_EQ(w.gm->buildTowers.size(), 1u);
    EXPECT_FALSE(w.gm->buildTowers[0].tower->active_self());
    EXPECT_FALSE(w.gm->nextTurnRoutine);
    // The shake starts at 0.08 and is multiplied by 0.65 in a frame, which gives 0.052.
    EXPECT_NEAR(GameManager::shakePower, 0.08f * 0.65f, 1e-6);  // shaken, one frame ago
    // Plenty of time for a turn to start if the drop had queued one. The turn count must still be
    // 0.
    w.seconds(2);
    EXPECT_EQ(w.gm->turnId, 0);
    EXPECT_FALSE(w.log.contains("Placed tower"));
}

TEST(Drag, AnUndoDuringADragLeavesTheControllerIdleForTheNextPick) {
    PlayWorld w;
    Open(w, "three.toml");
    // Gives the undo something to take back, since the tower in hand is not on the board yet.
    w.build(0, 0);
    w.until([&] { return w.offered(); });
    w.press(w.button_position());
    ASSERT_NE(InHand(w), nullptr);
    // Called directly, because the restart button is not interactable during a drag.
    ASSERT_TRUE(w.gm->RestartAll());  // a hard press while the finger drags
    EXPECT_EQ(w.spawner().draggedTowerPrefab, nullptr);
    EXPECT_FALSE(TowerSpawnerPro::dragging);
    // The drag is already cleared when this release arrives. It must only reset the button's own
    // drag state and not place anything.
    w.release();  // the finger that dragged lets go
    EXPECT_FALSE(w.button().drag);
    w.seconds(1.5f);
    EXPECT_EQ(w.gm->turnId, 0);
    // Building on the same cell again shows that the undo freed the tile and that no tower was
    // left in the controller, which would refuse the pick as already dragging.
    w.build(0, 0);
    EXPECT_EQ(w.gm->buildTowers.size(), 1u);
    EXPECT_FALSE(w.log.contains("Already dragging a tower TowerUp"));
}

TEST(Drag, RefusedPicksLeaveTheControllerAsItWas) {
    PlayWorld w;
    Open(w, "three.toml");
    TowerSpawnerPro& s = w.spawner();
    s.PickTower(nullptr, nullptr, 0);
    EXPECT_TRUE(w.log.contains("Invalid tower prefab! null"));
    const engine::TemplateRef up = w.gm->lvlmanager()->TowerPrefab(0);
    s.PickTower(nullptr, up, -1);
    engine::GameObject* first = InHand(w);
    // The second pick must keep the first tower in hand and not replace it.
    s.PickTower(nullptr, up, -1);
    EXPECT_TRUE(w.log.contains("Already dragging a tower TowerUp"));
    EXPECT_EQ(InHand(w), first);
    // Placing works only with the template that was picked. With another one the call is refused
    // and the drag goes on.
    s.PlaceTower(nullptr, w.gm->lvlmanager()->towerPrefabs[5]);
    EXPECT_TRUE(w.log.contains("Invalid tower to place TowerBomb, expected TowerUp"));
    EXPECT_TRUE(TowerSpawnerPro::dragging);
    // Ends the drag without placing, after which even the right template finds nothing to place.
    s.Reset(nullptr);
    EXPECT_EQ(InHand(w), nullptr);
    EXPECT_FALSE(TowerSpawnerPro::dragging);
    s.PlaceTower(nullptr, up);
    EXPECT_TRUE(w.log.contains("Nothing to place"));
}

TEST(Drag, AnUndoneTowerLeavesTheBoardWithABurstAndFliesBackToTheButton) {
    PlayWorld w;
    Open(w, "three.toml");
    w.build(0, 0);
    // A reference of the test's own, since the undo takes the tower off the list. It turns false
    // once the object is destroyed, which the last check uses.
    engine::Ref<engine::GameObject> tower = w.gm->buildTowers[0].tower;
    // The tile's own sprite is hidden while a tower stands on it, and the undo must show it again.
    EXPECT_FALSE(w.tile(0, 0)._spriterenderer->enabled());
    // The button stays closed while the turn plays, and a tap before that would undo nothing.
    w.until([&] { return w.restart().interactable; });
    w.tap_restart();
    EXPECT_TRUE(w.tile(0, 0)._spriterenderer->enabled());
    EXPECT_NE(w.world.find("TowerExplosion(Clone)"), nullptr);
    EXPECT_EQ(tower->find_child("Body")->get_component<engine::SpriteRenderer>()->sorting_layer, "GUI");
    // The tower still exists 0.25 s after the tap and is gone by 0.35 s, so the flight ends in
    // between.
    w.seconds(0.25f);
    ASSERT_TRUE(tower);
    w.seconds(0.1f);
    EXPECT_FALSE(tower);
}

TEST(Drag, TheHitTestWithoutACanvasWarnsAndCountsNothing) {
    PlayWorld w;
    Open(w, "three.toml");
    w.button().game_object().parent()->set_active(false);  // the canvas is gone
    IsOverUI& hit = *w.spawner().isOverUI;
    // Drops the stored raycaster too. With the canvas inactive, the hit test is left without one
    // and must return 0 instead of failing.
    hit.raycaster.reset();
    EXPECT_EQ(hit.getOverCount({10, 10, 0}), 0);
    EXPECT_EQ(w.log.count("Missing raycaster!"), 2u);
}

TEST(Drag, ASqueezeWidensFirstAndHeightensAMomentLater) {
    PlayWorld w;
    Open(w, "three.toml");
    engine::GameObject& o = w.world.create_object("Thing");
    Tweens::Squeeze(o, 1, 1, 1, 1);
    w.frames(3);  // 0.05 s: the widening peaks
    EXPECT_NEAR(o.transform().local_scale().x, 1.2f, 1e-3);
    EXPECT_NEAR(o.transform().local_scale().y, 1.0f, 1e-3);
    // Six frames make 0.1 s, when the height peaks at 1.2, so it trails the width by 0.05 s. Both
    // are back at 1 a second later.
    w.frames(3);
    EXPECT_NEAR(o.transform().local_scale().y, 1.2f, 1e-3);
    w.seconds(1);
    EXPECT_NEAR(o.transform().local_scale().x, 1, 1e-3);
    EXPECT_NEAR(o.transform().local_scale().y, 1, 1e-3);
}
