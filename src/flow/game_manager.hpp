// The scene controller: lives for the whole run, survives scene loads and drives play.
// It runs the turns and their callback lists, keeps the lock timers that stop the player
// from overtaking running effects, shakes the screen, and holds the content that board
// pieces read from `instance` (effect templates, delays, marker sprites).
//
// Its facets live in several files: game_manager.cpp (identity, class-wide helpers,
// collectibles), game_manager_frame.cpp (the per-frame step), game_manager_turns.cpp
// (the turn cycle), game_manager_stock.cpp (handing out towers),
// game_manager_history.cpp (undo and restart), game_manager_prepare.cpp (the first
// frame and the preparation after every scene load), game_manager_win.cpp (winning and
// moving on); the level select and the menus are in src/menus.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"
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
class Canvas;
class SpriteRenderer;
class TextLabel;
}  // namespace engine

namespace qx {

class Tileset;
class Tile;
class MineScript;
class LVLsettings;
class TowerSpawnerPro;
class EventTriggerProxy;
class BoxController;
class SnowEffectController;

class GameManager : public engine::Component {
public:
    // One snapshot's tile part: the resource kind of each tile, by tile row and column.
    using TilePart = std::array<std::array<int, 5>, 4>;
    // One snapshot's house part: each house's arrivals, in the order of `houses`.
    using HousePart = std::vector<std::vector<int>>;
    // One snapshot's field part, beside its tile part: the kind of each field that lies
    // on a tile without counting as its resource (under rocks or creep), else 0.
    using FieldPart = TilePart;
    // One snapshot's mine part: whether each mine runs, and which mines it was powered
    // by and powers.
    struct MineState {
        engine::Ref<MineScript> mine;
        bool running = false;
        std::vector<engine::Ref<MineScript>> poweredBy, powers;
    };
    using MinePart = std::vector<MineState>;

    // ---- class-wide ----
    static thread_local GameManager* instance;
    static thread_local bool IS_OPULIX;
    static thread_local bool IS_ANDROID;
    static thread_local bool IS_IOS;
    static thread_local bool IS_MOBILE;
    static thread_local bool IS_DEV;
    static thread_local bool canDoActions;
    static thread_local int languageChosen;
    static thread_local int levelSelectPage;
    static thread_local float shakePower;
    static thread_local engine::Ref<engine::GameObject> towersContainer;
    static thread_local int strawberryGot, warpGot, easterGot;

    // ---- turns ----
    int turnId = 0;
    // Levels won since the game started; a run replaying a level's solution checks it.
    int levelsWonThisRun = 0;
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
    engine::Ref<BoxController> boxController;
    engine::Ref<TowerSpawnerPro> towerspawner;
    engine::Ref<EventTriggerProxy> towerButton;
    engine::Ref<engine::Button> restartButton;
    engine::Ref<SnowEffectController> snowEffectController;
    engine::Ref<LVLsettings> lvlmanagerRef;
    LVLsettings* lvlmanager() const { return lvlmanagerRef.get(); }

    // ---- level state ----
    int currentLvl = 0;
    bool tintShown = false;
    std::vector<ButtonTowerPair> buildTowers;
    int firstLockedButton = 0;
    engine::Ref<engine::GameObject> restartFlareFx;

    // ---- undo history ----
    std::vector<TilePart> backHistory;
    std::vector<HousePart> houseHistory;
    std::vector<FieldPart> fieldHistory;
    std::vector<MinePart> mineHistory;
    bool savedOriginal = false;
    bool restartUsed = false;
    bool restartDown = false;
    float restartTouchTime = 0;
    bool rightClick = false;
    std::vector<engine::Ref<engine::GameObject>> houses;

    // ---- preparation: content and state ----
    bool OPENlastLEVEL = false;
    int lastLevelId = 0;
    int lastLevelIdBEFOREFAKE = -1;
    bool cameFromStart = true;
    bool preparedScene = false;
    bool onWinterStage = false;
    bool warpzone = false;
    int currentlevelWinter = -1;
    std::vector<engine::SpriteRef> grounds;
    std::vector<engine::TemplateRef> vignettes, blooms;
    engine::Ref<engine::GameObject> ground;
    engine::Ref<engine::GameObject> lBloom, cloudsVignette;
    engine::Color ambientColor = engine::Color::white();
    engine::TemplateRef splash, tint;
    engine::TemplateRef creepedUIPrefab;
    engine::Ref<engine::GameObject> creepedUI;
    engine::TemplateRef towerDragTutorial;
    engine::Ref<engine::GameObject> towerDragTutorialContainer, towerDragTutorialInstance;
    engine::Ref<engine::GameObject> exitBtn, spaceBaby, spaceBabyOverlay;
    engine::Ref<engine::GameObject> intermission0, intermission1, intermission2, intermission3, intermission4;
    engine::Ref<engine::GameObject> textStrawberriesFinal;
    engine::Ref<engine::GameObject> MenuBtnHolder;
    engine::Ref<engine::Button> changePageLeft;
    engine::Ref<engine::GameObject> levelSelect;
    bool canHideOptions = true;
    bool OkKoniecKonca = false;
    int minLevelToUnlockWarp = 20;
    bool forceWarpNotUnlocked = false;
    engine::TemplateRef warpCutscenePrefab;

    // ---- completion ----
    bool allPowered = false;
    bool playedWin = false;
    float timer = 0;
    float powerUpTimeForSceneChange = 0;
    int celDoWyrobieniaPoziomowRateBox = 10;
    engine::Ref<engine::GameObject> warpdoneanim;
    engine::Ref<engine::GameObject> BtnSetWinterLevels, WinterTrophy, WinterTrophyNotWon;
    engine::Ref<engine::GameObject> leftPanel;

    // ---- story: the final ending of level 78 (scenes and story sequences) ----
    engine::Ref<engine::GameObject> endingAnimOverlay;
    float timerExplode = 0.2f;
    float timeExplode = 0.25f;
    // Step 7 of the per-frame order: the explosions over the board while the space baby
    // is up, until the ending calls them off.
    void EndingExplosions();
    // ---- end of story ----

    // ---- the turn cycle ----
    void TowerBuild(EventTriggerProxy* button, engine::GameObject& tower, Tile& tile);
    engine::Routine NextTurnCoo(float delay);
    void NextTurn();
    void UndoTurn();
    static std::vector<TurnCallback> SortDelegates(const TurnCallbacks& delegates);
    void Reset();
    // Stops a running next-turn routine and forgets it.
    void StopNextTurn();
    // A turn, an undo or a lock is still playing out.
    bool TurnInProgress() const;
    // The level's win condition: there are houses, and every one of them but the warp
    // switches is supplied.
    static bool AllHousesSupplied(const std::vector<engine::Ref<engine::GameObject>>& houses);

    // ---- tower stock ----
    void UnlockNextTower(bool instant);
    void LockCurrentTower();
    bool anyPlaceableTiles();
    void ReturnTower();

    // ---- undo history ----
    void SaveHistory();
    void Restart();
    void restartSingle();
    bool RestartAll();
    engine::Routine restartCoo();
    void checkHoldRestart();
    void checkUpRestart();

    // ---- preparation ----
    void PrepareScene(const std::string& scene, int mode);
    void showWhiteTint(bool fadeIn, float delay);
    bool ShouldStartWarpCutscene();

    // ---- completion and progression ----
    void FinishedTweens();
    void CheckPerfectionistAchievement();
    void changeTierOrScene();
    void CheckSave();
    void NextScene(bool wonLvl);
    void ClickedWinterLevel(int which);
    void ShowWinterBtn();
    void ShowWinterTrophy();
    static void GotStrawberry();
    static void GotWarp();
    static void GotEaster();
    static void JumpWarp(int sceneWarpNumber);
    // The scene of warp zone n: "LVLwarp" followed by n.
    static std::string WarpSceneName(int sceneWarpNumber);
    void Warp(const std::string& scene);

    // ==== menus: the level select, the menu strip and the options panel ==============
    // Their operations live in src/menus (game_manager_level_select.cpp,
    // game_manager_menu.cpp); the panels themselves are built by content/scenes/menu_interface.
    // The panel objects `levelSelect`, `MenuBtnHolder`, `exitBtn`, `changePageLeft`,
    // `BtnSetWinterLevels`, `WinterTrophy` and `WinterTrophyNotWon` are declared above.
    static constexpr int kLevelSlots = 18;     // level buttons on one page
    static constexpr int kLevelPages = 5;
    static constexpr int kSlotEntries = 20;    // 18 slots and the two final buttons
    engine::Ref<engine::Canvas> canvasLEVELS;
    engine::Ref<engine::SpriteRenderer> bgLEVELS;
    std::array<engine::Ref<engine::GameObject>, kSlotEntries> lvlBtns, lvltxtsBtns, lvlstrawberriesBtns, lvlwarpsBtns;
    engine::Ref<engine::Button> finalbtn, finalWarpbtn;
    engine::Ref<engine::GameObject> padlockfinale, padlockfinalewarp;
    engine::Ref<engine::TextLabel> strawberryText, warpText;
    engine::Ref<engine::Button> changePageRight;
    engine::SpriteRef levelBtn, levelDisBtn, clickedLevelBtn;
    engine::SpriteRef strawlevelBtn, strawlevelDisBtn, strawclickedLevelBtn;
    engine::SpriteRef warplevelBtn, warplevelDisBtn, warpclickedLevelBtn;
    engine::Ref<engine::GameObject> levelsButtonsContainer_normal, levelsButtonsContainer_winter;
    std::vector<engine::Ref<engine::Button>> buttonsLevels_winter;
    engine::Ref<engine::GameObject> BtnSetNormalLevels;
    engine::Ref<engine::GameObject> BtnSetWinterLevels_lockedSet, BtnSetWinterLevels_unlockedSet;
    engine::Ref<engine::TextLabel> winterButtonStrawberryText;
    engine::Ref<engine::GameObject> optionsMenu;
    std::vector<engine::Ref<engine::GameObject>> languageBtns;
    engine::SpriteRef langaugeBtn, clickedLangaugeBtn;
    bool quitting = false;

    // The level select.
    void ShowLevels();
    void HideLevels();
    void CheckHideLevels();
    void pushGoodLevel(int which);
    void ClickLevel(int which);
    void ChangeLevelPage(int change);
    void ShowNormalLevels();
    void ShowWinterLevels();
    void UpdateWinterBtnStatus();
    void updateWinterButtonsLevels();
    void ChangeLevelsSortingLayer(const std::string& which);
    // The menu strip, the options panel, the language, the reset and quitting.
    void ShowMenu();
    void CheckHideMenu();
    void ShowOptions();
    void HideOptions();
    void CheckHideOptions();
    void ClickLanguage(int which);
    void ResetProgress();
    void QuitApplication();
    void ShowAchievements();
    // ==== end of the menus =============================================================

    static void setLockRestartFor(float time);
    static void ScreenShake(float amount);
    static void spawnExplosion(engine::Transform* target, bool reverse);
    static void InitPlatformFlags(const engine::Application& app);

protected:
    void awake() override;
    void start() override;
    void update() override;
    void on_destroy() override;

private:
    // The per-frame step, in its order.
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

    // The moment of winning and each frame while won.
    void Win();
    void WhileWon();
    void ShowIntermission(engine::GameObject& picture);
    void StartFinalEnding();
    // Shakes the board, the left panel, the ground and the camera alike (the rocket's
    // lift-off, the final ending).
    void ShakeWholeView(float duration);

    void SetRestartInteractable(bool on);
    void FindLevelObjects();
    void ChooseTheme();
    void ShowLevelSplash();
    void PrepareDragTutorial();
    void StartWarpCutscene();
    // The visible world width (what screen fitting publishes).
    float widX() const;
    std::array<engine::GameObject*, 5> Intermissions() const;
    void LoadScene(const std::string& scene);

    engine::RoutineHandle restartAllRoutine_;
    int sceneListener_ = 0;
};

}  // namespace qx
