// The drag controller: turns a press on the build button into a tower under the
// pointer, shows on the board where it would go, and on release lands it on the tile
// beneath (handing it to the scene controller, which plays the turn) or sends it back.
// It also flies a built tower back to the button when a turn is undone, and flies a
// picked tower to a preset tile by itself on scripted levels.
//
// It lives on the scene controller's object, across scene loads; level preparation
// resets it and gives it the level's board and towers container.
#pragma once

#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"
#include "engine/template.hpp"
#include "pieces/power_offset.hpp"

namespace engine {
class GameObject;
}

namespace qx {

class GameManager;
class IsOverUI;
class Tileset;
class Tile;
class LVLsettings;
class EventTriggerProxy;
class TowerScript;

class TowerSpawnerPro : public engine::Component {
public:
    // The dragged tower's offset from the pointer.
    static thread_local engine::Vec2 towerOffset;
    // A tower follows the pointer; the board reads it.
    static thread_local bool dragging;

    std::vector<engine::TemplateRef> towerPrefabs;
    engine::TemplateRef towerExplosion;
    engine::TemplateRef towerDust;
    engine::Ref<GameManager> gameManager;
    engine::Ref<IsOverUI> isOverUI;
    int towerGuiSorting = 101;
    int flashMixId = 0;
    std::vector<engine::Ref<Tile>> autoMoveTargets;
    float towerPlacementSqueezeStrength = 0.75f;
    engine::Ref<engine::GameObject> towerContainer;
    engine::Ref<Tileset> tileset;
    engine::TemplateRef draggedTowerPrefab;
    engine::Ref<engine::GameObject> draggedTowerInstance;
    engine::Ref<EventTriggerProxy> draggedTowerOwner;
    std::vector<PowerOffset> powerOffsets;
    bool autoMove = false;
    engine::Ref<Tile> previouslyDraggedTile;
    float mix = 0;
    // The tower in hand follows the keys, not the pointer: it stands over cell
    // (keyX, keyY) and is dropped there.
    bool keyAim = false;
    int keyX = 0, keyY = 0;
    // Placing by tap: the tower in hand was taken by a tap on the build button. It stands
    // over the keys' cell, which follows the pointer over the board, and lands on the tile
    // the next tap falls on; a tap on the button sends it back.
    bool tapHold = false;

    // Drops the tower held by tap on the tile at the world point; false, the tower still
    // in hand, when no tile is there.
    bool DropByTapAt(engine::Vec3 at);

    void PickTower(EventTriggerProxy* owner, const engine::TemplateRef& towerPrefab, int towerOrderId);
    void PlaceTower(EventTriggerProxy* owner, const engine::TemplateRef& towerPrefab);
    bool ReturnTower();
    void ReturnTower(EventTriggerProxy* button, engine::GameObject& tower);
    void Reset(LVLsettings* lvlmanager);
    bool isValidTowerPrafab(const engine::TemplateRef& prefab) const;
    static void ChangeDrawSorting(engine::GameObject& tower, const std::string& layer, int order);

    static void TriggerFeedbackLight();
    static void TriggerFeedbackHeavy();
    static void TriggerFeedbackFailure();

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    void PlaceOrReturnTower();
    void LandTower(engine::GameObject& tower, EventTriggerProxy* button, Tile& tile);
    TowerScript* DraggedTowerScript() const;
    // Where the tower in hand is: under the pointer, or over the keys' cell.
    engine::Vec3 PointerPoint() const;
    bool AimByTap();
};

}  // namespace qx
