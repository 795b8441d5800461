#include "flow/game_manager.hpp"

#include "engine/debug.hpp"
#include "engine/render/animator.hpp"
#include "engine/screen.hpp"
#include "engine/ui/ui.hpp"
#include "engine/world.hpp"
#include "menus/services_manager.hpp"
#include "progress/prefs.hpp"
#include "progress/save_control.hpp"

namespace qx {

GameManager* GameManager::instance = nullptr;
bool GameManager::IS_OPULIX = true;
bool GameManager::IS_ANDROID = false;
bool GameManager::IS_IOS = false;
bool GameManager::IS_MOBILE = false;
bool GameManager::IS_DEV = false;
bool GameManager::canDoActions = true;
int GameManager::languageChosen = 0;
int GameManager::levelSelectPage = 0;
float GameManager::shakePower = 0;
engine::Ref<engine::GameObject> GameManager::towersContainer;
int GameManager::strawberryGot = 0;
int GameManager::warpGot = 0;
int GameManager::easterGot = 0;

void GameManager::InitPlatformFlags(const engine::Application& app) {
    IS_ANDROID = app.platform() == engine::Platform::android;
    IS_IOS = app.platform() == engine::Platform::ios;
    IS_MOBILE = IS_ANDROID || IS_IOS;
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
    if (instance != this) return;
    engine::Debug::Log("GameManager nuked");
    Prefs::Save(world().settings());
    instance = nullptr;
}

void GameManager::Reset() {
    // Puts the tower hand-out back to rest: the drag controller forgets its tower and
    // the build button takes its tower back and locks. Both come with the tower supply.
}

void GameManager::setLockRestartFor(float time) {
    GameManager* gm = instance;
    if (!gm) return;
    gm->restartButtonLockTimer = std::max(gm->restartButtonLockTimer, time + 1.0f / 30.0f);
    gm->SetRestartInteractable(false);
    gm->buildTowerButtonLockTime = std::max(gm->buildTowerButtonLockTime, gm->restartButtonLockTimer);
}

void GameManager::ScreenShake(float amount) { shakePower = amount; }

void GameManager::spawnExplosion(engine::Transform* target, bool reverse) {
    GameManager* gm = instance;
    if (!gm || !gm->bombExplosionPrefab || !target) return;
    engine::GameObject& fx =
        gm->world().instantiate(*gm->bombExplosionPrefab, target->position(), 0, &gm->game_object());
    if (auto* a = fx.get_component<engine::Animator>()) a->set_bool("reverse", reverse);
}

void GameManager::GotStrawberry() {
    strawberryGot = 1;
    GameManager* gm = instance;
    if (SaveControl* store = SaveControl::instance; store && gm) {
        store->UpdateSaveStatus(gm->currentLvl, strawberryGot, warpGot, easterGot, languageChosen, false);
        store->Save();
    }
    // The level select's refresh and the winter announcement follow here with the menus.
}

void GameManager::SetRestartInteractable(bool on) {
    if (engine::Button* b = restartButton.get()) b->interactable = on;
}

}  // namespace qx
