// The per-level settings on the level scene's object tagged "LVLmanager".
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"
#include "engine/template.hpp"

namespace engine {
class World;
}

namespace qx {

class Tile;

class LVLsettings : public engine::Component {
public:
    int level = 0;
    std::string levelName;
    bool loopTowers = false;
    int towerPrefab1 = -1, towerPrefab2 = -1, towerPrefab3 = -1, towerPrefab4 = -1, towerPrefab5 = -1;
    std::vector<engine::TemplateRef> towerPrefabs;
    engine::Vec2 windDirection{0, 0};
    int allTowers = 0;
    bool edgeLoop = false;
    bool creepInterface = false;
    std::array<engine::Ref<Tile>, 5> autoMoveTargets{};
    // Where the drag tutorial shows the first tower going: the tile of the first build of
    // the level's recorded solution; none when it has none.
    engine::Ref<Tile> tutorialTarget;

    engine::TemplateRef TowerPrefab(int id) const;
    bool isCreepInterface() const { return creepInterface; }
    bool isSnowLevel() const { return windDirection.x != 0 || windDirection.y != 0; }
    // The whole cells the wind moves resources along each axis: the component cut to a
    // whole number, and held to -1 ... 1 (a value no whole number holds counts as 0).
    int windStepX() const { return WindStep(windDirection.x); }
    int windStepY() const { return WindStep(windDirection.y); }

    static int WindStep(float v) { return v >= 1 ? 1 : v <= -1 ? -1 : 0; }

    // The settings of the level being played: the scene controller's, else the scene's.
    static LVLsettings* Current(engine::World& world);

protected:
    void awake() override;
    void start() override;
};

}  // namespace qx
