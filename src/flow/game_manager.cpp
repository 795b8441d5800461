/*
 * Keeps one live controller per thread, which static helpers reach through instance. The first
 * controller to wake claims that pointer and outlives scene loads; a later one resets it and
 * destroys itself. Collecting an item raises its class-wide flag first, because the save that
 * follows reads the flags.
 */
#include "flow/game_manager.hpp"

#include "audio/sounds.hpp"
#include "engine/debug.hpp"
#include "engine/render/animator.hpp"
#include "engine/screen.hpp"
#include "engine/ui/ui.hpp"
#include "engine/world.hpp"
#include "input/event_trigger_proxy.hpp"
#include "input/tower_spawner_pro.hpp"
#include "menus/services_manager.hpp"
#include "progress/prefs.hpp"
#include "progress/save_control.hpp"

namespace qx {

thread_local GameManager* GameManager::instance = nullptr;

void GameManager::InitPlatformFlags(const engine::Application& app) {
    IS_ANDROID = app.platform() == engine::Platform::android;
    IS_IOS = app.platform() == engine::Platform::ios;
    IS_MOBILE = app.is_mobile();  // Android, iPhone and iPad, and the web page a phone plays
    IS_DEV = app.is_editor();
}

void GameManager::awake() {
    if (!instance) {
        instance = this;
        InitPlatformFlags(world().app());
        world().input().set_multi_touch(false);
        world().screen().set_never_sleep(true);
        world().dont_destroy_on_load(game_object());
        return;
    }
    if (instance != this) {
        instance->Reset();
        world().destroy_immediate(game_object());
    }
}

void GameManager::on_destroy() {
    // A duplicate destroyed in awake gets no further, so the live controller keeps its pointer and
    // its scene listener.
    if (instance != this) return;
    if (sceneListener_) world().scenes().remove_loaded_listener(sceneListener_);
    engine::Debug::Log("GameManager nuked");
    Prefs::Save(world().settings());
    instance = nullptr;
}

void GameManager::Reset() {
    if (TowerSpawnerPro* spawner = towerspawner.get()) spawner->Reset(nullptr);
    if (EventTriggerProxy* button = towerButton.get()) {
        button->ReturnTower();
        button->Lock();
    }
}

void GameManager::setLockRestartFor(float time) {
    GameManager* gm = instance;
    if (!gm) return;
    // A request never shortens a running lock: with 0.8 s left, asking for 0.5 s gives max(0.8,
    // 0.533) and leaves 0.8. The build lock is raised to at least the same time. StepRestartLock
    // counts the restart lock down and may enable the button again.
    gm->restartButtonLockTimer = std::max(gm->restartButtonLockTimer, time + 1.0f / 30.0f);
    gm->SetRestartInteractable(false);
    gm->buildTowerButtonLockTime = std::max(gm->buildTowerButtonLockTime, gm->restartButtonLockTimer);
}

// Replaces a shake under way rather than adding to it. StepScreenShake multiplies the value by
// 0.65 before each use, so 0.2 moves the camera by 0.13, then 0.0845, and so on until the value is
// 0.01 or less.
void GameManager::ScreenShake(float amount) { shakePower = amount; }

void GameManager::spawnExplosion(engine::Transform* target, bool reverse) {
    GameManager* gm = instance;
    if (!gm || !gm->bombExplosionPrefab || !target) return;
    engine::GameObject& fx =
        gm->world().instantiate(*gm->bombExplosionPrefab, target->position(), 0, &gm->game_object());
    if (auto* a = fx.get_component<engine::Animator>()) a->set_bool("reverse", reverse);
}

namespace {

// Records a collectible of the level being played and saves.
void RecordCollectible(GameManager* gm) {
    SaveControl* store = SaveControl::instance;
    if (!store || !gm) return;
    store->UpdateSaveStatus(gm->currentLvl, GameManager::strawberryGot, GameManager::warpGot, GameManager::easterGot,
                            GameManager::languageChosen, false);
    store->Save();
}

}  // namespace

void GameManager::GotStrawberry() {
    strawberryGot = 1;
    GameManager* gm = instance;
    RecordCollectible(gm);
    if (!gm) return;
    gm->pushGoodLevel(gm->currentLvl);
    SaveControl* store = SaveControl::instance;
    const int count = store ? store->CountStrawberries() : 0;
    // A count of exactly 9 shows the level select and the winter button; above 9, each pickup
    // reports the achievement instead. Without a save object the count is 0 and neither happens.
    if (count == 9) {
        gm->ShowLevels();
        gm->ShowWinterBtn();
    } else if (count > 9) {
        ServicesManager::FreeganinAchievement();
    }
}

void GameManager::GotWarp() {
    warpGot = 1;
    GameManager* gm = instance;
    RecordCollectible(gm);
    if (gm) gm->warpzone = false;
}

void GameManager::GotEaster() {
    easterGot = 1;
    GameManager* gm = instance;
    RecordCollectible(gm);
    if (gm) gm->pushGoodLevel(gm->currentLvl);
}

std::string GameManager::WarpSceneName(int sceneWarpNumber) { return "LVLwarp" + std::to_string(sceneWarpNumber); }

void GameManager::JumpWarp(int sceneWarpNumber) {
    if (instance) instance->Warp(WarpSceneName(sceneWarpNumber));
}

void GameManager::Warp(const std::string& scene) {
    // The controller outlives the load, so the flag carries into the warp scene; GotWarp lowers
    // it.
    warpzone = true;
    Sounds::VolumeMusic(0);
    engine::Debug::Log("Warping to " + scene);
    LoadScene(scene);
}

void GameManager::LoadScene(const std::string& scene) { world().scenes().load(scene); }

void GameManager::SetRestartInteractable(bool on) {
    if (engine::Button* b = restartButton.get()) b->interactable = on;
}

}  // namespace qx
