// The controller's per-frame step, in its fixed order. The steps of the menus (the back
// key, closing the panels on a tap outside) are in menus/game_manager_menu.cpp.
#include "engine/render/animator.hpp"
#include "engine/render/camera.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/ui/ui.hpp"
#include "engine/world.hpp"
#include "flow/game_manager.hpp"
#include "pieces/house_script.hpp"
#include "scenes/warp_switch.hpp"
#include "progress/comfort.hpp"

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

// A right click acts as the restart button, once per press.
void GameManager::StepRightClickRestart() {
    if (!world().input().button(1)) {
        rightClick = false;
        return;
    }
    if (rightClick) return;
    rightClick = true;
    engine::Button* b = restartButton.get();
    if (b && b->interactable) Restart();
}

// Holding the restart button past 0.2 s undoes every turn. The hold is the player's
// gesture, so it is timed in the player's time, whatever the game's speed.
void GameManager::StepHoldRestart() {
    if (!restartDown) {
        restartTouchTime = 0;
        return;
    }
    restartTouchTime += world().time().unscaled_delta_time();
    if (restartTouchTime > 0.2f) {
        RestartAll();
        restartDown = false;
    }
}

void GameManager::StepTimeOnLevel() { timeOnLevel += world().time().delta_time(); }

void GameManager::StepScreenShake() {
    engine::Camera* cam = world().main_camera();
    engine::GameObject* cam_object = cam ? &cam->game_object() : nullptr;
    const float z = cam_object ? cam_object->transform().position().z : 0;
    // Calm motion: the view stays still.
    if (Comfort::Calm(world())) shakePower = 0;
    if (shakePower > 0.01f) {
        shakePower *= 0.65f;
        const float s = world().random().coin() ? shakePower : -shakePower;
        if (cam_object) cam_object->transform().set_position({s, s, z});
    } else {
        shakePower = 0;
        if (cam_object) cam_object->transform().set_position({0, 0, z});
    }
}

// The level's starting snapshot, once the board has settled.
void GameManager::StepFirstSnapshot() {
    if (timeOnLevel > 0.2f && !savedOriginal) {
        SaveHistory();
        savedOriginal = true;
    }
}

// On the first level the drag tutorial appears once 5 s have passed without a touch of
// the build button.
void GameManager::StepDragTutorial() {
    if (currentLvl != 0 || timeOnLevel <= 5) return;
    engine::GameObject* tutorial = towerDragTutorialInstance.get();
    if (!tutorial || tutorial->active_self()) return;
    tutorial->set_active(true);
    if (auto* a = tutorial->get_component<engine::Animator>()) a->play(a->current_state(), -1, 0);
}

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

// The snapshot after a turn, once the turn's effects have played out. The turn's routine
// waits as long; the countdown ends as such a wait does (within a hair of its end), so
// that the two end in the same frame however long a frame is, the snapshot first.
void GameManager::StepSnapshotCountdown() {
    constexpr float kHair = 1e-5f;
    if (timeToSave <= 0) return;
    timeToSave -= world().time().delta_time();
    if (timeToSave <= kHair) {
        timeToSave = 0;
        SaveHistory();
    }
}

bool GameManager::AllHousesSupplied(const std::vector<engine::Ref<engine::GameObject>>& houses) {
    if (houses.empty()) return false;
    for (const auto& ref : houses) {
        engine::GameObject* o = ref.get();
        if (!o || o->get_component<WarpSwitch>()) continue;
        HouseScript* h = o->get_component<HouseScript>();
        if (h && !h->powered) return false;
    }
    return true;
}

void GameManager::StepWinCheck() {
    if (houses.empty()) return;
    allPowered = true;
    if (!preparedScene) return;
    allPowered = AllHousesSupplied(houses);
    if (!allPowered) {
        timer = 0;
        return;
    }
    if (!tintShown) Win();
    WhileWon();
}

}  // namespace qx
