// The scene controller: lives for the whole run, survives scene loads and drives play.
// It runs the turns and their callback lists, keeps the lock timers that stop the player
// from overtaking running effects, shakes the screen, and holds the content that board
// pieces read from `instance` (effect templates, delays, marker sprites).
//
// Its facets live in several files: game_manager.cpp (identity, class-wide helpers),
// game_manager_turns.cpp (the turn cycle), game_manager_frame.cpp (the per-frame step),
// game_manager_stock.cpp (handing out towers).
#pragma once

#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/render/sprite.hpp"
#include "engine/routine.hpp"
#include "engine/template.hpp"
#include "flow/button_tower_pair.hpp"
#include "flow/turn_callbacks.hpp"

namespace engine {
class GameObject;
class Transform;
class Button;
class Application;
}  // namespace engine

namespace qx {

class Tileset;
class Tile;
class LVLsettings;
class TowerSpawnerPro;
class EventTriggerProxy;
class SnowEffectController;

class GameManager : public engine::Component {
public:
    // ---- class-wide ----
    static GameManager* instance;
    static bool IS_OPULIX;
    static bool IS_ANDROID;
    static bool IS_IOS;
    static bool IS_MOBILE;
    static bool IS_DEV;
    static bool canDoActions;
    static int languageChosen;
    static int levelSelectPage;
    static float shakePower;
    static engine::Ref<engine::GameObject> towersContainer;
    static int strawberryGot, warpGot, easterGot;

    // ---- turns ----
    int turnId = 0;
    TurnCallbacks onNextTurn;
    TurnCallbacks onUndoTurn;
    engine::RoutineHandle nextTurnRoutine;
    float restartButtonLockTimer = 0;
    float buildTowerButtonLockTime = 0;
    float timeOnLevel = 0;
    float timeToSave = 0;

    // ---- content read by the board and its pieces ----
    engine::TemplateRef powerUpFlashEffect, waterUpFlashEffect;
    float delayPowerFx = 0.3f;
    float delayPowerLargeFx = 0.5f;
    engine::TemplateRef bubbleSmile, bubbleCreep;
    engine::SpriteRef powerOn, powerOff, waterOn, waterOff;
    engine::TemplateRef towerCreepPrefab;
    engine::TemplateRef iconDoneWarp;
    engine::TemplateRef edgeTeleportersPrefab;
    engine::TemplateRef bombExplosionPrefab;
    engine::TemplateRef CrystalPrefab, WaterPrefab;
    engine::TemplateRef CrystalSpread0Prefab, CrystalSpread1Prefab, CrystalSpread2Prefab, CrystalSpreadPrefab;
    engine::TemplateRef WaterSpread0Prefab, WaterSpread1Prefab, WaterSpread2Prefab, WaterSpreadPrefab;

    // ---- references, set in content or found when a level is prepared ----
    engine::Ref<qx::Tileset> tileset;
    engine::Ref<TowerSpawnerPro> towerspawner;
    engine::Ref<EventTriggerProxy> towerButton;
    engine::Ref<engine::Button> restartButton;
    engine::Ref<SnowEffectController> snowEffectController;
    engine::Ref<LVLsettings> lvlmanagerRef;
    LVLsettings* lvlmanager() const { return lvlmanagerRef.get(); }

    // ---- level state read by this controller's turn and by the pieces ----
    int currentLvl = 0;
    bool tintShown = false;
    std::vector<ButtonTowerPair> buildTowers;
    int firstLockedButton = 0;
    engine::Ref<engine::GameObject> restartFlareFx;

    // ---- operations ----
    void TowerBuild(EventTriggerProxy* button, engine::GameObject& tower, Tile& tile);
    engine::Routine NextTurnCoo(float delay);
    void NextTurn();
    void UndoTurn();
    static std::vector<TurnCallback> SortDelegates(const TurnCallbacks& delegates);
    void Reset();
    void UnlockNextTower(bool instant);
    void LockCurrentTower();
    bool anyPlaceableTiles();
    // Stops a running next-turn routine and forgets it.
    void StopNextTurn();

    static void setLockRestartFor(float time);
    static void ScreenShake(float amount);
    static void spawnExplosion(engine::Transform* target, bool reverse);
    static void GotStrawberry();
    static void InitPlatformFlags(const engine::Application& app);

protected:
    void awake() override;
    void update() override;
    void on_destroy() override;

private:
    // The per-frame step, in its order. Steps that belong to the undo history, the
    // menus, the endings, the tutorial and the win are filled in with those.
    void StepRightClickRestart();
    void StepBackKey();
    void StepHoldRestart();
    void StepTimeOnLevel();
    void StepScreenShake();
    void StepCloseOnTapOutside();
    void StepEndingExplosions();
    void StepFirstSnapshot();
    void StepDragTutorial();
    void StepRestartLock();
    void StepBuildLock();
    void StepSnapshotCountdown();
    void StepWinCheck();

    void SetRestartInteractable(bool on);
};

}  // namespace qx
