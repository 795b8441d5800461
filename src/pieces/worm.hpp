// A worm part. The head lists its body segments, from the neck to the tail; after every
// turn the head crawls up to `moveCount` tiles onto resource fields and eats them, and
// the body follows like a snake. Every part keeps the tiles it stood on, so each turn
// can be undone.
#pragma once

#include <array>
#include <vector>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/template.hpp"
#include "engine/tween/tween.hpp"

namespace engine {
class Animator;
}

namespace qx {

class GameManager;
class Tile;
class Tileset;

class Worm : public engine::Component {
public:
    static constexpr int MOVE_UP = 0;
    static constexpr int MOVE_RIGHT = 1;
    static constexpr int MOVE_DOWN = 2;
    static constexpr int MOVE_LEFT = 3;
    static constexpr std::array<std::array<int, 2>, 4> MOVES{{{0, 1}, {1, 0}, {0, -1}, {-1, 0}}};
    static constexpr int ANIM_STATE_HEAD_IDLE = 0;
    static constexpr int ANIM_STATE_HEAD_ATTACK = 1;
    static constexpr int ANIM_STATE_BODY_IDLE = 2;
    static constexpr int ANIM_STATE_BODY_MOVING = 3;
    static constexpr int kTurnRecords = 25;

    engine::Ref<GameManager> gm;
    engine::TemplateRef sandExplosionPrefab;
    bool isHead = false;
    std::vector<engine::Ref<Worm>> segments;
    engine::Ref<engine::Animator> animator;
    engine::Ref<Worm> head;
    int index = -1;  // place among the head's segments; -1 for a head
    int turnOrder = 0;
    engine::Ref<Tile> current;
    int disabledOnTurn = -1;
    int currentTurn = 0;
    int moveCount = 2;
    std::vector<int> turnMoves = std::vector<int>(kTurnRecords, 0);
    std::vector<int> turnMoveDir = std::vector<int>(kTurnRecords, 0);
    int preferedMoveDir = 0;
    std::vector<engine::Ref<Tile>> visited;
    static thread_local std::vector<engine::Ref<Tile>> targets;
    static thread_local int targetsTurn;
    engine::Sequence moveSeq;
    // Bombs that hit this worm and have not been undone; kept on the head.
    int bombHits = 0;

    void Turn(int turnId);
    void UndoTurn(int turnId);
    void OnBombed();
    void OnUndoBombed();
    void FindCurrentTile();
    // The direction the head tries first on its next turn: the one it last took or was
    // put back to, or, before it has looked its tile up, the way its body points.
    int Heading() const;
    Tile* FindHeadTarget();
    void MoveToTile(Tile& to, float duration, bool headPause);

protected:
    void start() override;
    void on_destroy() override;

private:
    // The preferred direction of a head at `dx`, `dy` from its neck; `otherwise` when
    // they stand on one cell.
    static int DirectionFromNeck(int dx, int dy, int otherwise);
    void Disable();
    void Enable();
    void SetState(int state);
    void EnsureTurnRecord(int turnId);
    qx::Tileset* Board() const;
    engine::Sequence FreshSequence();
};

}  // namespace qx
