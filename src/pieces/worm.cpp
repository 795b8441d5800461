/*
 * Moves a worm as one chain, driven by its head. On each turn event the head picks neighbouring
 * tiles with fields, and every segment takes the tile left by the part before it. The tile in
 * `current` changes at once, while the picture catches up through the tweens queued on each part's
 * own sequence. Undo runs on each part separately, walking back along its `visited` tiles by the
 * number of moves recorded for that turn. The claimed `targets` are shared by the worms, so two
 * heads do not plan for the same tile within a turn.
 */
#include "pieces/worm.hpp"

#include <algorithm>
#include <cstdlib>

#include "audio/sounds.hpp"
#include "board/tile.hpp"
#include "board/tileset.hpp"
#include "engine/debug.hpp"
#include "engine/game_object.hpp"
#include "engine/render/animator.hpp"
#include "engine/text_format.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/world.hpp"
#include "flow/game_manager.hpp"

namespace qx {

namespace {
constexpr float kMoveDuration = 0.15f;
constexpr float kPause = 0.35f;
// One step lasts 0.15 + 0.35 = 0.5, the same for head and body.
constexpr float kStep = kMoveDuration + kPause;

// Gives -1, 0 or 1.
int Sign(int v) { return (v > 0) - (v < 0); }
}  // namespace

void Worm::start() {
    gm = GameManager::instance;
    if (!animator) animator = game_object().get_component_in_children<engine::Animator>(true);
    GameManager* g = gm.get();
    if (!g) {
        engine::Debug::LogWarning("Missing GameManager");
        return;
    }
    // Every part subscribes: `Turn` returns at once on a segment, but `UndoTurn` has to run on
    // each part.
    g->onNextTurn.add(*this, [this](int id) { Turn(id); });
    g->onUndoTurn.add(*this, [this](int id) { UndoTurn(id); });
    if (!isHead) return;
    head = this;
    for (size_t i = 0; i < segments.size(); ++i) {
        if (Worm* s = segments[i].get()) {
            // The back reference lets a hit on any segment reach the head.
            s->head = this;
            s->index = static_cast<int>(i);
            s->SetState(ANIM_STATE_BODY_IDLE);
        }
    }
    SetState(ANIM_STATE_HEAD_IDLE);
}

void Worm::on_destroy() {
    if (GameManager* g = gm.get()) {
        g->onNextTurn.remove(*this);
        g->onUndoTurn.remove(*this);
    }
    // The claims are static and outlive this part, so they are dropped here along with the turn
    // they belong to.
    targets.clear();
    targetsTurn = -1;
}

void Worm::SetState(int state) {
    // Looked up here as well as in `start`, because a head's `start` sets the state of segments
    // whose own `start` may not have run yet.
    if (!animator) animator = game_object().get_component_in_children<engine::Animator>(true);
    if (engine::Animator* a = animator.get()) a->set_integer("state", state);
}

// Asks the manager for the board first and falls back to the object tagged "Tileset"; the result
// may be null, and the callers check for it.
qx::Tileset* Worm::Board() const {
    if (GameManager* g = GameManager::instance) {
        if (qx::Tileset* b = g->tileset.get()) return b;
    }
    engine::GameObject* o = world().find_with_tag("Tileset");
    return o ? o->get_component<qx::Tileset>() : nullptr;
}

// The records hold one entry per turn id; a level that plays more turns than they were
// made for grows them rather than writing past their end.
void Worm::EnsureTurnRecord(int turnId) {
    // Turn id 25 needs 26 entries. The id must not be negative, since the cast would make it huge;
    // `Turn` and `UndoTurn` check that first.
    const size_t need = static_cast<size_t>(turnId) + 1;
    if (turnMoves.size() < need) turnMoves.resize(need, 0);
    if (turnMoveDir.size() < need) turnMoveDir.resize(need, 0);
}

void Worm::FindCurrentTile() {
    qx::Tileset* board = Board();
    current = board ? board->GetTileAt(game_object().transform().position(), true) : nullptr;
    Tile* here = current.get();
    if (!here) {
        engine::Debug::Log("Worm at null?");
        return;
    }
    // The starting tile is the bottom entry of `visited`, and undo never pops it.
    visited.emplace_back(here);
    if (!isHead || segments.empty()) return;
    Worm* neck = segments[0].get();
    if (!neck) return;
    // The neck needs its own tile before the two can be compared; the nested call ends at the head
    // check above when the neck is no head.
    if (!neck->current) neck->FindCurrentTile();
    Tile* neckTile = neck->current.get();
    if (!neckTile) return;
    const int dx = here->x - neckTile->x;
    const int dy = here->y - neckTile->y;
    engine::Debug::Log("dx = " + std::to_string(dx) + ", dy = " + std::to_string(dy));
    preferedMoveDir = DirectionFromNeck(dx, dy, preferedMoveDir);
}

// A difference of 2 or more means the neck lies across a looping edge.
int Worm::DirectionFromNeck(int dx, int dy, int otherwise) {
    if (dx == 1 || dx <= -2) return MOVE_LEFT;
    if (dx == -1 || dx >= 2) return MOVE_RIGHT;
    if (dy == 1 || dy <= -2) return MOVE_UP;
    if (dy == -1 || dy >= 2) return MOVE_DOWN;
    return otherwise;
}

int Worm::Heading() const {
    // Once the tile is known the stored direction is current. Before that, the same neck
    // comparison as in `FindCurrentTile` is made, but nothing is stored.
    if (current || !isHead || segments.empty()) return preferedMoveDir;
    qx::Tileset* board = Board();
    const Worm* neck = segments[0].get();
    if (!board || !neck) return preferedMoveDir;
    const Tile* here = board->GetTileAt(game_object().transform().position(), true);
    const Tile* neckTile = neck->current ? neck->current.get()
                                         : board->GetTileAt(neck->game_object().transform().position(), true);
    if (!here || !neckTile) return preferedMoveDir;
    return DirectionFromNeck(here->x - neckTile->x, here->y - neckTile->y, preferedMoveDir);
}

// Tries the four neighbours in the order of `MOVES`, beginning with the preferred direction; from
// 3 the order is 3, 0, 1, 2. A hit becomes the new preferred direction and is claimed in
// `targets`, so calling this has lasting effects. Null means the head stays where it is.
Tile* Worm::FindHeadTarget() {
    qx::Tileset* board = Board();
    Tile* here = current.get();
    if (!board || !here) return nullptr;
    for (int k = 0; k < 4; ++k) {
        const int dir = (preferedMoveDir + k) % 4;
        Tile* t = board->GetTileAt(here->x + MOVES[static_cast<size_t>(dir)][0],
                                   here->y + MOVES[static_cast<size_t>(dir)][1], true);
        if (!t) continue;
        // Fields are only disabled later, when the tween arrives, so a tile already planned for
        // still looks full. The claim list keeps it from being chosen twice.
        const bool claimed = std::any_of(targets.begin(), targets.end(),
                                         [t](const engine::Ref<Tile>& r) { return r.get() == t; });
        if (claimed || t->IsBlocked()) continue;
        if (!t->HasEnergyField() && !t->HasWaterField()) continue;
        preferedMoveDir = dir;
        targets.emplace_back(t);
        return t;
    }
    return nullptr;
}

engine::Sequence Worm::FreshSequence() {
    // A sequence still running is ended before it is replaced, so that two never move the same
    // part. `MoveToTile` appends to the one stored here.
    if (moveSeq.active()) moveSeq.kill(true);
    moveSeq = world().tweens().sequence();
    moveSeq.set_link(game_object());
    return moveSeq;
}

void Worm::Turn(int turnId) {
    // Segments leave here; their head moves them.
    if (!isHead || disabledOnTurn != -1 || turnId < 0) return;
    if (!current) FindCurrentTile();
    if (!current) return;
    EnsureTurnRecord(turnId);
    // The first head to handle a new turn id clears the claims, and heads that follow in the same
    // turn still see them.
    if (turnId != targetsTurn) {
        engine::Debug::Log("Clearing targets");
        targetsTurn = turnId;
        targets.clear();
    }
    // Each segment's tile must be known before the first step, because it becomes the destination
    // of the segment behind it.
    for (auto& ref : segments) {
        if (Worm* s = ref.get(); s && !s->current) s->FindCurrentTile();
    }
    FreshSequence();
    // All parts start a new sequence together, and each step appends equal lengths to them, which
    // keeps head and body in step.
    for (auto& ref : segments) {
        if (Worm* s = ref.get()) s->FreshSequence();
    }
    const size_t t = static_cast<size_t>(turnId);
    turnMoves[t] = 0;
    // Recorded before `FindHeadTarget` can change it, so undo restores the direction held at the
    // start of the turn.
    turnMoveDir[t] = preferedMoveDir;
    float total = 0;
    for (int step = 0; step < moveCount; ++step) {
        Tile* target = FindHeadTarget();
        if (!target) break;
        turnMoves[t] += 1;
        visited.emplace_back(target);
        // `left` is the tile just vacated. With the head on A, segments on B and C, and target D,
        // the head goes to D, the first segment to A and the second to B. A segment reference that
        // is gone is skipped and the next one takes the tile instead.
        Tile* left = current.get();
        MoveToTile(*target, kMoveDuration, true);
        for (auto& ref : segments) {
            Worm* s = ref.get();
            if (!s || !left) continue;
            Tile* segmentLeft = s->current.get();
            s->visited.emplace_back(left);
            s->MoveToTile(*left, kMoveDuration, false);
            left = segmentLeft;
        }
        total += kStep;
    }
    for (auto& ref : segments) {
        if (Worm* s = ref.get()) {
            s->EnsureTurnRecord(turnId);
            // Segments undo by their own record, so they need the head's count.
            s->turnMoves[t] = turnMoves[t];
        }
    }
    engine::Debug::Log("Lock for " + engine::to_text(total));
    // Two steps give 2 * 0.5 = 1.0, long enough for the queued moves to play out.
    GameManager::setLockRestartFor(total);
}

void Worm::MoveToTile(Tile& to, float duration, bool headPause) {
    Tile* old = current.get();
    // The logical position changes now, so the next step in the same turn can be planned from it
    // before anything has moved on screen.
    current = &to;
    if (old == &to) return;
    engine::GameObject& self = game_object();
    self.set_parent(&to.game_object());
    auto& tweens = world().tweens();
    const engine::Vec3 dest = to.game_object().transform().position();
    // Tiles more than one apart are neighbours across a looping edge. Going from x = 7 to x = 0
    // gives sx = 1: the part slides 1.2 to the right of the old tile in half the time, jumps to
    // 1.2 left of the new one, and slides in during the other half.
    if (old && (std::abs(old->x - to.x) > 1 || std::abs(old->y - to.y) > 1)) {
        const float sx = static_cast<float>(Sign(old->x - to.x));
        const float sy = static_cast<float>(Sign(old->y - to.y));
        const engine::Vec3 edge{sx * 1.2f, sy * 1.2f, 0};
        const engine::Vec3 out = old->game_object().transform().position() + edge;
        const float half = duration / 2;
        engine::Ref<engine::GameObject> part(&self);
        moveSeq.append(tweens.move(self, out, half).set_ease(engine::Ease::InCubic));
        moveSeq.append_callback([part, dest, edge] {
            if (engine::GameObject* o = part.get()) o->transform().set_position(dest - edge);
        });
        moveSeq.append(tweens.move(self, dest, half).set_ease(engine::Ease::InCubic));
    } else {
        moveSeq.append(tweens.move(self, dest, duration).set_ease(engine::Ease::InCubic));
    }
    // The callbacks run later and hold references instead of raw pointers, so each checks that its
    // object still exists.
    engine::Ref<Worm> me(this);
    if (headPause) {
        engine::Ref<Tile> target(&to);
        // The effects wait for the arrival: the fields vanish when the head reaches the tile, not
        // when the move is planned.
        moveSeq.append_callback([me, target] {
            Worm* w = me.get();
            Tile* t = target.get();
            if (!w || !t) return;
            if (w->sandExplosionPrefab) {
                w->world().instantiate(*w->sandExplosionPrefab, t->game_object().transform().position());
            }
            w->SetState(ANIM_STATE_HEAD_ATTACK);
            t->DisableFields();
            GameManager::ScreenShake(0.08f);
            Sounds::PlayWorm();
        });
        moveSeq.append_interval(kPause);
        moveSeq.append_callback([me] {
            if (Worm* w = me.get()) w->SetState(ANIM_STATE_HEAD_IDLE);
        });
    } else {
        moveSeq.append_callback([me] {
            if (Worm* w = me.get()) w->SetState(ANIM_STATE_BODY_MOVING);
        });
        // The same pause as the head's, or the next step would start earlier for the body.
        moveSeq.append_interval(kPause);
        moveSeq.append_callback([me] {
            if (Worm* w = me.get()) w->SetState(ANIM_STATE_BODY_IDLE);
        });
    }
}

void Worm::UndoTurn(int turnId) {
    if (!current) return;
    // Only the starting tile is left, so there is nothing to go back to.
    if (visited.size() < 2) {
        engine::Debug::Log("Undo Tile not found?");
        return;
    }
    if (disabledOnTurn != -1 || turnId < 0) return;
    // `targetsTurn` keeps its value, so a replay of the same turn id would not clear the old
    // claims by itself.
    targets.clear();
    EnsureTurnRecord(turnId);
    const size_t t = static_cast<size_t>(turnId);
    preferedMoveDir = turnMoveDir[t];
    // A move still on screen would carry the part away from where the undo puts it.
    if (moveSeq.active()) moveSeq.kill(false);
    // With A, D, E visited and 2 moves recorded, E and then D are popped and the part ends on A.
    // The starting tile stays even if the record asks for more.
    for (int k = 0; k < turnMoves[t] && visited.size() >= 2; ++k) {
        visited.pop_back();
        Tile* back = visited.back().get();
        if (!back) break;
        if (isHead) {
            if (turnId > 0) back->DisableFields();
            SetState(ANIM_STATE_HEAD_IDLE);
        } else {
            SetState(ANIM_STATE_BODY_IDLE);
        }
        current = back;
        game_object().set_parent(&back->game_object());
        game_object().transform().set_position(back->game_object().transform().position());
    }
    GameManager::setLockRestartFor(0.1f);
}

void Worm::OnBombed() {
    engine::Debug::Log("Bombed! turn " + std::to_string(currentTurn));
    // Hits are counted on the head, whichever part was struck; a part without a head counts for
    // itself.
    Worm* h = head.get() ? head.get() : this;
    ++h->bombHits;
    h->Disable();
}

// Bombs whose patterns both cover the worm each count; it comes back only with the undo
// of the last of them.
void Worm::OnUndoBombed() {
    engine::Debug::Log("UndoBombed! turn " + std::to_string(currentTurn));
    Worm* h = head.get() ? head.get() : this;
    if (h->bombHits > 0) --h->bombHits;
    if (h->bombHits == 0) h->Enable();
}

void Worm::Disable() {
    // Later hits leave the first turn number in place, which `Enable` compares against.
    if (disabledOnTurn != -1) return;
    disabledOnTurn = currentTurn;
    if (isHead) {
        for (auto& ref : segments) {
            if (Worm* s = ref.get()) s->Disable();
        }
    }
    GameManager::spawnExplosion(&game_object().transform(), false);
    game_object().set_active(false);
}

void Worm::Enable() {
    // Comes back only while `currentTurn` equals the turn it was disabled on: disabled on 5, it
    // ignores a call made at 6. Each segment makes the same check for itself.
    if (disabledOnTurn == -1 || disabledOnTurn != currentTurn) return;
    disabledOnTurn = -1;
    game_object().set_active(true);
    if (isHead) {
        SetState(ANIM_STATE_HEAD_IDLE);
        for (auto& ref : segments) {
            if (Worm* s = ref.get()) s->Enable();
        }
    } else {
        SetState(ANIM_STATE_BODY_IDLE);
    }
    GameManager::spawnExplosion(&game_object().transform(), true);
}

}  // namespace qx
