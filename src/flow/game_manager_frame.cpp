// The controller's per-frame step, in its fixed order.
#include "engine/render/camera.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/ui/ui.hpp"
#include "engine/world.hpp"
#include "flow/game_manager.hpp"

namespace qx {

void GameManager::update() {
    if (instance != this) return;
    StepRightClickRestart();
    StepBackKey();
    StepHoldRestart();
    StepTimeOnLevel();
    StepScreenShake();
    StepCloseOnTapOutside();
    StepEndingExplosions();
    StepFirstSnapshot();
    StepDragTutorial();
    StepRestartLock();
    StepBuildLock();
    StepSnapshotCountdown();
    StepWinCheck();
}

// Filled in with the undo history: a right click acts as the restart button.
void GameManager::StepRightClickRestart() {}
// Filled in with the main menu: the back key toggles the options panel.
void GameManager::StepBackKey() {}
// Filled in with the undo history: holding the restart button undoes every turn.
void GameManager::StepHoldRestart() {}

void GameManager::StepTimeOnLevel() { timeOnLevel += world().time().delta_time(); }

void GameManager::StepScreenShake() {
    engine::Camera* cam = world().main_camera();
    engine::GameObject* cam_object = cam ? &cam->game_object() : nullptr;
    const float z = cam_object ? cam_object->transform().position().z : 0;
    if (shakePower > 0.01f) {
        shakePower *= 0.65f;
        const float s = world().random().coin() ? shakePower : -shakePower;
        if (cam_object) cam_object->transform().set_position({s, s, z});
    } else {
        shakePower = 0;
        if (cam_object) cam_object->transform().set_position({0, 0, z});
    }
}

// Filled in with the menus: a tap outside closes the options, the level select, the menu.
void GameManager::StepCloseOnTapOutside() {}
// Filled in with the final ending.
void GameManager::StepEndingExplosions() {}
// Filled in with the undo history: the level's starting snapshot.
void GameManager::StepFirstSnapshot() {}
// Filled in with level preparation: the first level's drag tutorial.
void GameManager::StepDragTutorial() {}

void GameManager::StepRestartLock() {
    if (restartButtonLockTimer <= 0) return;
    SetRestartInteractable(false);
    restartButtonLockTimer -= world().time().delta_time() * world().tweens().time_scale;
    if (restartButtonLockTimer <= 0 && firstLockedButton >= 2 && !tintShown) SetRestartInteractable(true);
}

void GameManager::StepBuildLock() {
    if (buildTowerButtonLockTime > 0) {
        buildTowerButtonLockTime -= world().time().delta_time() * world().tweens().time_scale;
    }
}

// Filled in with the undo history: counts timeToSave down and takes the snapshot.
void GameManager::StepSnapshotCountdown() {}
// Filled in with level completion.
void GameManager::StepWinCheck() {}

}  // namespace qx
