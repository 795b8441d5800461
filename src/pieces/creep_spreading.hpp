// Creep: covers its tile and grows into every free neighbour at each turn. Each creep
// remembers per turn what it grew and which houses it covered, so the undo of a turn
// takes exactly that growth back.
#pragma once

#include <vector>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/template.hpp"

namespace engine {
class GameObject;
class Animator;
}  // namespace engine

namespace qx {

class GameManager;
class Tileset;
class Tile;
class HouseScript;

class CreepSpreading : public engine::Component {
public:
    struct TurnChange {
        std::vector<engine::Ref<engine::GameObject>> childrenCreep;
        std::vector<engine::Ref<HouseScript>> creepedHouses;
    };
    static constexpr int kTurnRecords = 5;

    engine::TemplateRef creepPrefab;
    engine::Ref<GameManager> gm;
    engine::Ref<qx::Tileset> tileset;
    engine::Ref<Tile> tile;
    std::vector<TurnChange> turnChanges;
    engine::Ref<engine::Animator> animator;

    void Turn(int turnId);
    void UndoTurn(int turnId);
    bool TrySpread(Tile& from, Tile* to, TurnChange& tc);
    engine::GameObject& SpawnCreep(Tile& from, Tile& to);

protected:
    void start() override;
    void on_destroy() override;

private:
    TurnChange* Record(int turnId);
};

}  // namespace qx
