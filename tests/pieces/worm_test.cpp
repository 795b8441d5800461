// Worms crawling onto fields, claiming tiles, wrapping, and their undo.
#include "support/level_world.hpp"

#include "engine/render/animator.hpp"

using namespace qx;
using qx::testing::LevelWorld;
using qx::testing::fixture;

namespace {

engine::Vec3 Pos(engine::GameObject& o) { return o.transform().position(); }
engine::Vec3 Centre(Tile& t) { return t.game_object().transform().position(); }

int State(Worm* w) { return w->animator->get_integer("state"); }

}  // namespace

// The logic of a turn is finished inside NextTurn, so current and turnMoves are checked at once.
// The pictures and the eaten tiles follow over the next frames and are checked later, step by
// step.
TEST(Worms, TwoWormsTakeTheirTurnsByOrderAndTheFirstClaimsTheTileBothWant) {
    LevelWorld w;
    w.load(fixture("worms.toml"));
    // Taken before the turn because the worms eat the power on the tiles they enter.
    const std::string power = w.power_map();
    Worm* a = w.worm("a");
    Worm* b = w.worm("b");
    w.gm->NextTurn();
    const auto m = w.log.messages();
    // The four worm parts each react to the turn, but the claimed tiles may be cleared only once.
    // A second clearing would let a take the tile that b has just claimed.
    EXPECT_EQ(w.log.count("Clearing targets"), 1u);
    EXPECT_TRUE(w.log.contains("dx = 1, dy = 0"));
    EXPECT_TRUE(w.log.contains("dx = -1, dy = 0"));
    // b (order 1) acts before a (order 2) though it came later onto the board.
    const auto lockB = std::find(m.begin(), m.end(), "Lock for 1");
    const auto lockA = std::find(m.begin(), m.end(), "Lock for 0.5");
    ASSERT_NE(lockB, m.end());
    ASSERT_NE(lockA, m.end());
    EXPECT_LT(lockB, lockA);
    // The head goes from (3, 1) over (2, 1) to (2, 2), and the body ends on the tile the head left
    // last.
    EXPECT_EQ(b->current.get(), &w.tile(2, 2));
    EXPECT_EQ(w.worm("b1")->current.get(), &w.tile(2, 1));
    // a wanted (2, 1) next and turned to its next direction.
    EXPECT_EQ(a->current.get(), &w.tile(1, 0));
    EXPECT_EQ(w.worm("a1")->current.get(), &w.tile(1, 1));
    EXPECT_EQ(a->preferedMoveDir, Worm::MOVE_DOWN);
    EXPECT_EQ(b->turnMoves[0], 2);
    EXPECT_EQ(w.worm("b1")->turnMoves[0], 2);
    EXPECT_EQ(a->turnMoves[0], 1);
    // The shorter lock of a comes after that of b and must not cut the timer down to 0.5.
    EXPECT_GE(w.gm->restartButtonLockTimer, 1.0f);

    // On screen each step takes 0.5 s: the move, then the bite.
    EXPECT_EQ(w.tile(2, 1).powerLvl, 1);
    w.frames(10);
    EXPECT_EQ(w.tile(2, 1).powerLvl, 0);  // eaten when the head arrives
    EXPECT_EQ(State(b), Worm::ANIM_STATE_HEAD_ATTACK);
    engine::GameObject* sand = w.world.find("SandBurst(Clone)");
    ASSERT_NE(sand, nullptr);  // the head's bite
    EXPECT_NEAR(sand->transform().position().x, Centre(w.tile(2, 1)).x, 1e-4f);
    EXPECT_NE(GameManager::shakePower, 0.0f);
    EXPECT_EQ(State(w.worm("b1")), Worm::ANIM_STATE_BODY_MOVING);
    // Shortly before the second step ends, the tile it leads to must still hold its energy.
    w.seconds(0.4f);
    EXPECT_EQ(w.tile(2, 2).powerLvl, 1);
    w.seconds(0.6f);
    EXPECT_EQ(w.tile(2, 2).powerLvl, 0);
    EXPECT_EQ(State(b), Worm::ANIM_STATE_HEAD_IDLE);
    EXPECT_EQ(State(w.worm("b1")), Worm::ANIM_STATE_BODY_IDLE);
    for (Worm* part : {a, b, w.worm("a1"), w.worm("b1")}) {
        const auto p = Pos(part->game_object());
        const auto c = Centre(*part->current);
        EXPECT_NEAR(p.x, c.x, 1e-4f);
        EXPECT_NEAR(p.y, c.y, 1e-4f);
        // Each part is also hung under its new tile, not just moved to the same spot.
        EXPECT_EQ(part->game_object().parent(), &part->current->game_object());
    }

    // The undo puts back tiles, directions, positions and claims at once, with no frame run in
    // between.
    w.gm->UndoTurn();
    EXPECT_EQ(a->current.get(), &w.tile(1, 1));
    EXPECT_EQ(w.worm("a1")->current.get(), &w.tile(0, 1));
    EXPECT_EQ(b->current.get(), &w.tile(3, 1));
    EXPECT_EQ(w.worm("b1")->current.get(), &w.tile(4, 1));
    EXPECT_EQ(b->preferedMoveDir, Worm::MOVE_RIGHT);
    EXPECT_EQ(a->preferedMoveDir, Worm::MOVE_LEFT);
    EXPECT_NEAR(Pos(b->game_object()).x, Centre(w.tile(3, 1)).x, 1e-4f);
    EXPECT_TRUE(Worm::targets.empty());
    // The power on the tiles is put back separately, from the string saved before the turn.
    w.restore_power(power);
    EXPECT_EQ(w.power_map(), power);
}

TEST(Worms, AWormWithNowhereToGoLocksForNothingAndItsUndoFindsNoTile) {
    LevelWorld w;
    w.load(fixture("worms.toml"));
    Worm* a = w.worm("a");
    // Take away everything a could eat.
    w.tile(2, 1).DisableFields();
    w.tile(1, 0).DisableFields();
    w.frames(8);
    w.gm->NextTurn();
    EXPECT_EQ(a->turnMoves[0], 0);
    EXPECT_TRUE(w.log.contains("Lock for 0"));
    // The log is emptied so that the message checked next can only come from the undo.
    w.log.clear();
    w.gm->UndoTurn();
    EXPECT_TRUE(w.log.contains("Undo Tile not found?"));
    EXPECT_EQ(a->current.get(), &w.tile(1, 1));
}

TEST(Worms, OnAWrappingBoardAHeadLeavesOneEdgeAndEntersTheOther) {
    LevelWorld w;
    w.load(fixture("worm_loop.toml"));
    Worm* c = w.worm("c");
    const float right = Centre(w.tile(4, 1)).x;
    const float left = Centre(w.tile(0, 1)).x;
    w.gm->NextTurn();
    // Its neck and the other worm block the left and the way up; right wraps over.
    EXPECT_EQ(c->current.get(), &w.tile(0, 1));
    // The body takes the tile the head has left, on the other side of the board.
    EXPECT_EQ(w.worm("c1")->current.get(), &w.tile(4, 1));
    w.frames(4);  // about the end of the first half
    // The head first slides out beyond the right edge and then appears to the left of column 0, so
    // it is not seen crossing the whole board in between.
    EXPECT_GT(Pos(c->game_object()).x, right + 0.6f);
    w.frames(2);
    EXPECT_LT(Pos(c->game_object()).x, left);
    w.frames(4);
    EXPECT_NEAR(Pos(c->game_object()).x, left, 1e-4f);
}

TEST(Worms, AnUprightWormPrefersToGoOnAwayFromItsNeck) {
    LevelWorld w;
    w.load(fixture("worm_loop.toml"));
    w.gm->NextTurn();
    // The neck is below the head, so the preferred step is one up, and the direction stays MOVE_UP
    // even though the tile reached is at the bottom.
    EXPECT_TRUE(w.log.contains("dx = 0, dy = 1"));
    Worm* u = w.worm("u");
    // Up wraps to the bottom of the column, onto the energy there.
    EXPECT_EQ(u->current.get(), &w.tile(4, 0));
    EXPECT_EQ(u->preferedMoveDir, Worm::MOVE_UP);
}

TEST(Worms, ABombOnTheTailKnocksOutTheWholeWormWhichThenSitsOutItsTurns) {
    LevelWorld w;
    w.load(fixture("worms.toml"));
    Worm* b = w.worm("b");
    // The bomb's effect is applied to the tile under the tail only, yet the head is switched off
    // too and both tiles become free.
    w.tile(4, 1).DisableObstacles();
    EXPECT_FALSE(b->game_object().active_self());
    EXPECT_FALSE(w.tile(3, 1).IsBlocked());
    EXPECT_FALSE(w.tile(4, 1).IsBlocked());
    w.gm->NextTurn();
    EXPECT_EQ(b->current.get(), nullptr);  // it never looked for its tile
    w.gm->UndoTurn();
    // The turn is undone first and the obstacle comes back after it. Only then is the worm active
    // again, with disabledOnTurn back at -1.
    w.tile(4, 1).EnableObstacles();
    EXPECT_TRUE(b->game_object().active_self());
    EXPECT_EQ(b->disabledOnTurn, -1);
}

TEST(Worms, APartOffTheBoardIsReportedAndNeverMoves) {
    LevelWorld w;
    w.load(fixture("worms.toml"));
    // Position (9, 9) lies outside the board, so the part finds no tile. Its turn must end with a
    // log entry instead of using the empty current.
    engine::GameObject& stray = w.world.instantiate(*w.content->templates.wormHead, {9, 9, 0});
    w.frames(1);
    Worm* s = stray.get_component<Worm>();
    s->Turn(0);
    EXPECT_TRUE(w.log.contains("Worm at null?"));
    EXPECT_EQ(s->current.get(), nullptr);
}

TEST(Worms, DestroyingAWormForgetsItsCallbacksAndTheClaimedTiles) {
    LevelWorld w;
    w.load(fixture("worms.toml"));
    // Four parts, two heads and two bodies, each register one callback for the turn and one for
    // the undo.
    EXPECT_EQ(w.gm->onNextTurn.size(), 4u);
    w.gm->NextTurn();
    EXPECT_FALSE(Worm::targets.empty());
    w.world.destroy(w.worm("b1")->game_object());
    // The destroyed part is removed by the time this frame has run. Its callbacks must go with it,
    // or the next turn would call into a part that no longer exists.
    w.frames(1);
    EXPECT_EQ(w.gm->onNextTurn.size(), 3u);
    EXPECT_EQ(w.gm->onUndoTurn.size(), 3u);
    // The claims are static and shared, so the end of one part clears them for the three that
    // remain, and targetsTurn goes back to -1.
    EXPECT_TRUE(Worm::targets.empty());
    EXPECT_EQ(Worm::targetsTurn, -1);
}
