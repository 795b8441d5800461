/*
 * Turns the supply state of its HouseScript into an animation level and, on the first notification
 * that finds it powered, into a portal. The first update does the set-up that decides whether the
 * switch shows; later ones copy the number of resources to the animator. PowerChange opens the
 * portal once, guarded by activated, and leaves the tile's resource to a delayed ClearResources.
 */
#include "scenes/warp_switch.hpp"

#include "audio/sounds.hpp"
#include "board/tile.hpp"
#include "engine/game_object.hpp"
#include "engine/render/animator.hpp"
#include "engine/world.hpp"
#include "flow/game_manager.hpp"
#include "input/tweens.hpp"
#include "pieces/house_script.hpp"
#include "progress/save_control.hpp"
#include "scenes/warp_script.hpp"

namespace qx {

namespace {

constexpr engine::Vec3 kBadgePlace{0.02f, 0.6f, 0};
constexpr engine::Vec3 kDustPlace{-0.01f, 0.05f, 0};
constexpr float kClearDelay = 0.16f;

}  // namespace

void WarpSwitch::start() {
    animator = get_component<engine::Animator>();
    hs = get_component<HouseScript>();
}

void WarpSwitch::FirstFrame() {
    // Set before anything else, so the set-up runs once even if the switch is hidden here and
    // shown again later.
    isStarted = true;
    GameManager* gm = GameManager::instance;
    if (gm && gm->iconDoneWarp) {
        engine::GameObject& badge = world().instantiate(*gm->iconDoneWarp, &game_object());
        badge.transform().set_local_position(kBadgePlace);
        // The badge starts hidden and is shown at the end of this method if warpGot holds a
        // positive entry for the level.
        badge.set_active(false);
        iconDone = &badge;
    }
    const SaveControl* store = SaveControl::instance;
    const bool unlocked = forceSwitchEnabled || (store && store->warpSwitchesUnlocked);
    // Hiding the switch doesn't end the method: the badge is still brought up to date below.
    if (!GameManager::IS_OPULIX || !unlocked) game_object().set_active(false);
    // Without a manager the level is -1, which the range check rejects before warpGot is indexed.
    const int level = gm ? gm->currentLvl : -1;
    if (level >= 0 && level < static_cast<int>(SaveControl::warpGot.size()) &&
        SaveControl::warpGot[static_cast<size_t>(level)] > 0) {
        if (engine::GameObject* badge = iconDone.get()) badge->set_active(true);
    }
}

void WarpSwitch::update() {
    if (!isStarted) {
        FirstFrame();
        return;
    }
    engine::Animator* a = animator.get();
    const HouseScript* house = hs.get();
    if (a && house) a->set_integer("powerLvl", static_cast<int>(house->currentResources.size()));
}

void WarpSwitch::PowerChange() {
    // hs stays empty until start has run, so a notification that comes earlier looks the component
    // up itself.
    const HouseScript* house = hs ? hs.get() : get_component<HouseScript>();
    if (activated || !house || !house->powered) return;
    activated = true;
    Sounds::PlayWarpOpen();
    engine::GameObject* tile = game_object().parent();
    if (warpObject) {
        // The portal is a child of the tile rather than of the switch, because the switch itself
        // is deactivated a few lines below.
        engine::GameObject& portal = world().instantiate(*warpObject, tile);
        portal.transform().set_local_position({0, 0, 0});
        if (auto* w = portal.get_component<WarpScript>()) w->warpZoneNumber = warpZoneNumber;
    }
    if (engine::GameObject* badge = iconDone.get()) badge->set_active(false);
    game_object().set_active(false);
    invoke("ClearResources", kClearDelay, [this] { ClearResources(); });
}

void WarpSwitch::ClearResources() {
    engine::GameObject* tileObject = game_object().parent();
    // A switch without a parent, or whose parent is no Tile, has nothing to clear.
    Tile* tile = tileObject ? tileObject->get_component<Tile>() : nullptr;
    if (!tile) return;
    if (engine::GameObject* resource = tile->GetResource()) world().destroy(*resource);
}

void WarpSwitch::SetWaitForSpawn(bool isWaiting) {
    if (engine::Animator* a = animator ? animator.get() : get_component<engine::Animator>()) {
        a->set_bool("waitForSpawn", isWaiting);
    }
}

void WarpSwitch::SpawnDust() {
    if (dustFx) {
        engine::GameObject& dust = world().instantiate(*dustFx, &game_object());
        dust.transform().set_local_position(kDustPlace);
    }
    Tweens::Squeeze(game_object(), 0.75f, 1, 1, 1);
    GameManager::shakePower = 0.12f;
}

}  // namespace qx
