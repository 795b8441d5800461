// Toggle rocks, bombs and their undo.
#include "support/level_world.hpp"

#include "board/build_marker.hpp"
#include "board/toggle_rocks.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"

using namespace qx;
using qx::testing::LevelWorld;
using qx::testing::fixture;

namespace {

// Finds blasts among the children of the game manager's object by the template they were made
// from. Destroyed ones that are still listed are left out, so the size is the number of live
// explosions.
std::vector<engine::GameObject*> Explosions(LevelWorld& w) {
    std::vector<engine::GameObject*> out;
    for (const auto& c : w.gm->game_object().children()) {
        if (c->state() != engine::GameObject::State::destroyed &&
            c->origin() == w.content->templates.explosion.get()) {
            out.push_back(c.get());
        }
    }
    return out;
}

// Returns the first child with the tag, active or not, and null when there is none.
engine::GameObject* Child(Tile& t, const char* tag) {
    for (const auto& c : t.game_object().children()) {
        if (c->compare_tag(tag)) return c.get();
    }
    return nullptr;
}

qx::ToggleRocks* RockOn(Tile& t) { return t.game_object().get_component_in_children<qx::ToggleRocks>(true); }

// Keeps pointers to the rocks and creep of cell (1, 2), taken before a bomb goes off. They stay
// usable afterwards because a bomb deactivates these objects instead of destroying them. A failed
// ASSERT in SetUp makes GoogleTest skip the test body, so the tests need no null checks.
class Bombs : public ::testing::Test {
protected:
    void SetUp() override {
        w.load(fixture("bomb.toml"));
        rocks = Child(w.tile(1, 2), "Blocker");
        creep = Child(w.tile(1, 2), "Creep");
        ASSERT_NE(rocks, nullptr);
        ASSERT_NE(creep, nullptr);
    }
    LevelWorld w;
    engine::GameObject* rocks = nullptr;
    engine::GameObject* creep = nullptr;
};

}  // namespace

TEST(ToggleRocksFlip, TagsFlipAtOnceAndThePicturesFollowAfterTheDelay) {
    LevelWorld w;
    w.load(fixture("bomb.toml"));
    ASSERT_EQ(w.board->allRocks.size(), 2u);
    auto* lowered = RockOn(w.tile(3, 2));
    auto* raised = RockOn(w.tile(4, 1));
    EXPECT_FALSE(lowered->areBlocking);
    EXPECT_TRUE(raised->areBlocking);
    EXPECT_FALSE(w.tile(3, 2).IsBlocked());
    EXPECT_TRUE(w.tile(4, 1).IsBlocked());

    // The tags change inside this call, so IsBlocked already gives the new answer below, while
    // areBlocking and the animator wait 0.7 s.
    w.board->ToggleRocks(0.7f);
    EXPECT_TRUE(lowered->game_object().compare_tag("Blocker"));
    EXPECT_TRUE(w.tile(3, 2).IsBlocked());
    EXPECT_FALSE(w.tile(4, 1).IsBlocked());
    EXPECT_FALSE(lowered->areBlocking);  // the picture still shows the old state
    // 0.68 s is just short of the delay, and the further 0.04 s brings the total to 0.72 s, just
    // past it.
    w.seconds(0.68f);
    EXPECT_FALSE(lowered->areBlocking);
    w.seconds(0.04f);
    EXPECT_TRUE(lowered->areBlocking);
    EXPECT_FALSE(raised->areBlocking);
    EXPECT_TRUE(lowered->get_component<engine::Animator>()->get_bool("on"));
    EXPECT_FALSE(raised->get_component<engine::Animator>()->get_bool("on"));

    // With a delay of 0 the pictures change within the call too, so no frame is run before the
    // checks.
    w.board->ToggleRocks(0);  // the undo's flip: both back at once
    EXPECT_FALSE(lowered->areBlocking);
    EXPECT_TRUE(raised->areBlocking);
    EXPECT_TRUE(w.board->hasRocks());
}

TEST(ToggleRocksFlip, ATowerOnALoweredRockStaysWhenItRisesAndKeepsItsPictureHidden) {
    LevelWorld w;
    w.load(fixture("bomb.toml"));
    Tile& t = w.tile(3, 2);
    ASSERT_TRUE(t.CanBuild());
    engine::GameObject& tower = w.build(2, 3, 2);
    auto* rock = RockOn(t);
    // The tower hides the rock's picture while it stands there, and the flip to raised must not
    // show it again.
    EXPECT_FALSE(rock->renderer->enabled());
    w.seconds(2.0f);  // the turn and its flip
    EXPECT_TRUE(rock->areBlocking);
    EXPECT_TRUE(t.IsBlocked());
    // The tile is blocked now, yet the tower remains its child: a rising rock does not push it
    // off.
    EXPECT_EQ(tower.parent(), &t.game_object());
    EXPECT_FALSE(rock->renderer->enabled());
    // Detaching shows the picture again within the call.
    tower.get_component<TowerScript>()->DetachFromTile();
    EXPECT_TRUE(rock->renderer->enabled());
}

TEST(ToggleRocksFlip, WhileATowerIsDraggedTheFlippedTilesRefreshTheirHighlight) {
    LevelWorld w;
    w.load(fixture("bomb.toml"));
    Tile& under = w.tile(2, 2);
    auto* cam = w.world.main_camera();
    const auto screen = cam->world_to_screen(under.game_object().transform().position());
    // The pointer rests on the free tile (2, 2), so that one tile should get the highlight for
    // placing instead of the general one.
    w.world.input().set_pointer_position({screen.x, screen.y});
    w.board->StartBuilding();
    // The drag state is set directly, as no spawner is being dragged in this test.
    TowerSpawnerPro::dragging = true;
    w.board->ToggleRocks(0);
    auto* loweredMarker = w.tile(3, 2).buildMarker->canBuildAnimator.get();
    EXPECT_EQ(loweredMarker->get_integer("state"), BuildMarker::CAN_BUILD_OFF);  // now raised
    // This rock was raised at the start and is lowered by the flip, so its tile becomes buildable.
    EXPECT_EQ(w.tile(4, 1).buildMarker->canBuildAnimator->get_integer("state"), BuildMarker::CAN_BUILD_ALLOW);
    // The tile under the pointer keeps PLACE; the refresh of the flipped tiles must not reduce it
    // to ALLOW.
    EXPECT_EQ(under.buildMarker->canBuildAnimator->get_integer("state"), BuildMarker::CAN_BUILD_PLACE);
}

TEST_F(Bombs, ABombClearsRocksAndCreepWithOneExplosionAndItsUndoPutsThemBack) {
    // The bomb is kind 5 and stands at (0, 2), with the obstacles one cell to its right. They are
    // still there at 0.45 s and gone by 0.55 s.
    engine::GameObject& bomb = w.build(5, 0, 2);
    w.seconds(0.45f);
    EXPECT_TRUE(rocks->active_self());
    w.seconds(0.1f);
    EXPECT_FALSE(rocks->active_self());
    EXPECT_FALSE(creep->active_self());
    EXPECT_FALSE(w.tile(1, 2).IsBlocked());
    // The tile counts the bombs that have cleared it. The obstacles return only when the count is
    // back at 0.
    EXPECT_EQ(w.tile(1, 2).disableObstacleCount, 1);
    auto blasts = Explosions(w);
    ASSERT_EQ(blasts.size(), 1u);  // the empty tiles of the pattern show none
    EXPECT_FALSE(blasts[0]->get_component<engine::Animator>()->get_bool("reverse"));

    // This wait lets the first explosion disappear, so that the one found after the undo can only
    // be the undo's own.
    w.seconds(1.5f);
    bomb.get_component<TowerScript>()->DetachFromTile();
    EXPECT_TRUE(rocks->active_self());
    EXPECT_TRUE(creep->active_self());
    EXPECT_EQ(w.tile(1, 2).disableObstacleCount, 0);
    blasts = Explosions(w);
    ASSERT_EQ(blasts.size(), 1u);  // the first has removed itself after its second
    EXPECT_TRUE(blasts[0]->get_component<engine::Animator>()->get_bool("reverse"));
}

TEST_F(Bombs, ABombKnocksOutTheWholeWormAndItsUndoBringsItBack) {
    // The head stands on (2, 1) and the next segment on (3, 1); both must go and return together.
    Worm* head = w.worm("w");
    Worm* neck = w.worm("w1");
    engine::GameObject& bomb = w.build(5, 2, 2);
    w.seconds(0.55f);
    EXPECT_TRUE(w.log.contains("Bombed! turn 0"));
    EXPECT_FALSE(head->game_object().active_self());
    EXPECT_FALSE(neck->game_object().active_self());
    // 0 is a real turn number, so -1 is the value for a worm that is not knocked out, as checked
    // after the undo.
    EXPECT_EQ(head->disabledOnTurn, 0);
    EXPECT_FALSE(w.tile(2, 1).IsBlocked());
    EXPECT_FALSE(w.tile(3, 1).IsBlocked());
    w.seconds(1.5f);
    bomb.get_component<TowerScript>()->DetachFromTile();
    EXPECT_TRUE(w.log.contains("UndoBombed! turn 0"));
    EXPECT_TRUE(head->game_object().active_self());
    EXPECT_TRUE(neck->game_object().active_self());
    EXPECT_EQ(head->disabledOnTurn, -1);
    EXPECT_TRUE(w.tile(3, 1).IsBlocked());
}

// Two bombs whose patterns overlap: undoing the later one leaves what the earlier one
// cleared cleared; undoing the earlier one then restores it.
TEST_F(Bombs, OverlappingBombsRestoreOnlyWithTheUndoOfTheLastOneStillInEffect) {
    engine::GameObject& first = w.build(5, 0, 2);
    w.seconds(2.0f);
    // The bombs at (0, 2) and (2, 2) both reach (1, 2) between them.
    engine::GameObject& second = w.build(5, 2, 2);
    w.seconds(2.0f);
    // The second bomb is counted although the obstacles were already inactive. If it were not, its
    // undo would bring the count to 0 and restore them too early.
    EXPECT_EQ(w.tile(1, 2).disableObstacleCount, 2);
    second.get_component<TowerScript>()->DetachFromTile();
    EXPECT_EQ(w.tile(1, 2).disableObstacleCount, 1);
    EXPECT_FALSE(rocks->active_self());
    EXPECT_FALSE(creep->active_self());
    EXPECT_FALSE(w.tile(1, 2).IsBlocked());
    first.get_component<TowerScript>()->DetachFromTile();
    EXPECT_EQ(w.tile(1, 2).disableObstacleCount, 0);
    EXPECT_TRUE(rocks->active_self());
    EXPECT_TRUE(creep->active_self());
}

TEST_F(Bombs, AWormHitByTwoBombsComesBackWithTheUndoOfTheSecondOnly) {
    Worm* head = w.worm("w");
    // The tiles are called directly, so the hits come without a build, a delay or a turn.
    w.tile(2, 1).DisableObstacles();  // the head
    w.tile(3, 1).DisableObstacles();  // the tail, by another bomb
    // Hits on either segment are added up on the head, including one that arrives when the worm is
    // already inactive.
    EXPECT_EQ(head->bombHits, 2);
    // The count goes from 2 to 1, so the worm stays out. The next call brings it to 0 and both
    // segments return.
    w.tile(3, 1).EnableObstacles();
    EXPECT_FALSE(head->game_object().active_self());
    w.tile(2, 1).EnableObstacles();
    EXPECT_TRUE(head->game_object().active_self());
    EXPECT_TRUE(w.worm("w1")->game_object().active_self());
}
