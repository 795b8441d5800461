/*
 * Carries one tower at a time from pick to landing or return. PickTower() creates it, update()
 * moves it and marks the tile beneath, and PlaceOrReturnTower() ends the drag by passing it to
 * LandTower() or ReturnTower(). draggedTowerPrefab is the latch that refuses a second pick,
 * dragging lets update() work, and draggedTowerInstance holds the tower until it lands or goes
 * back. keyAim, tapHold and autoMove decide where the drop point comes from: the keys' cell, a tap
 * or the tower's own flight. Reset() clears all of this between levels.
 */
#include "input/tower_spawner_pro.hpp"

#include "audio/sounds.hpp"
#include "board/tile.hpp"
#include "board/tileset.hpp"
#include "engine/debug.hpp"
#include "engine/game_object.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/ui/ui.hpp"
#include "engine/world.hpp"
#include "flow/game_manager.hpp"
#include "flow/lvl_settings.hpp"
#include "input/event_trigger_proxy.hpp"
#include "input/input_utils.hpp"
#include "input/is_over_ui.hpp"
#include "input/tweens.hpp"
#include "pieces/enemy_crystal.hpp"
#include "pieces/tower_script.hpp"
#include "progress/comfort.hpp"

namespace qx {

using engine::Ease;
using engine::GameObject;

namespace {

// Null when the tower has no "Body" child or that child has no sprite renderer, so callers check
// the result before drawing with it.
engine::SpriteRenderer* Body(GameObject& tower) {
    GameObject* body = tower.find_child("Body");
    return body ? body->get_component<engine::SpriteRenderer>() : nullptr;
}

void ShowShadow(GameObject& tower, bool show) {
    if (GameObject* shadow = tower.find_child("Shadow")) shadow->set_active(show);
}

}  // namespace

void TowerSpawnerPro::awake() { flashMixId = engine::Material::property_id("_FlashMix"); }

void TowerSpawnerPro::start() {
    gameManager = GameManager::instance;
    for (size_t i = 0; i < towerPrefabs.size(); ++i) {
        const engine::TemplateRef& t = towerPrefabs[i];
        if (!t) {
            // An empty entry is skipped but still uses up its index, so the kinds after it keep
            // their ids: with entry 1 missing, entry 2 still gets id 2.
            engine::Debug::Log("Missing tower prefab at " + std::to_string(i));
            continue;
        }
        // The kind id every box and button reads from the template.
        if (auto* ts = world().prototype(*t).get_component<TowerScript>()) {
            ts->id = static_cast<int>(i);
        } else {
            engine::Debug::Log("Missing TowerScript at " + std::to_string(i));
        }
    }
    // PointerPoint() adds this to the pointer, so on mobile both the picture and the tile being
    // aimed at lie 0.25 units above the touch.
    towerOffset = GameManager::IS_MOBILE ? engine::Vec2{0, 0.25f} : engine::Vec2{0, 0};
    GameManager* gm = gameManager.get();
    if (gm && gm->currentLvl == 57) {
        if (LVLsettings* s = gm->lvlmanager()) autoMoveTargets.assign(s->autoMoveTargets.begin(), s->autoMoveTargets.end());
    }
}

bool TowerSpawnerPro::isValidTowerPrafab(const engine::TemplateRef& prefab) const {
    if (!prefab) return false;
    for (const auto& t : towerPrefabs) {
        if (t == prefab) return true;
    }
    return false;
}

// A tower is drawn on "GUI" while in hand or flying back and on "Buildings" once it lands; one
// without a body renderer is left as it is.
void TowerSpawnerPro::ChangeDrawSorting(GameObject& tower, const std::string& layer, int order) {
    if (engine::SpriteRenderer* body = Body(tower)) {
        body->sorting_layer = layer;
        body->sorting_order = order;
    }
}

// No haptic device is reachable on this platform; phones with one would pulse here.
void TowerSpawnerPro::TriggerFeedbackLight() {}
void TowerSpawnerPro::TriggerFeedbackHeavy() {}
void TowerSpawnerPro::TriggerFeedbackFailure() {}

TowerScript* TowerSpawnerPro::DraggedTowerScript() const {
    GameObject* tower = draggedTowerInstance.get();
    return tower ? tower->get_component<TowerScript>() : nullptr;
}

// With keyAim set and a board present, the result is the cell's centre moved by the board's
// position, without towerOffset. Otherwise it is the pointer plus towerOffset, with z forced to 0.
engine::Vec3 TowerSpawnerPro::PointerPoint() const {
    if (const Tileset* board = tileset.get(); keyAim && board) {
        return board->game_object().transform().position() + Tileset::CellCentre(keyX, keyY);
    }
    const engine::Vec3 pointer = InputUtils::WorldMousePosition(world());
    return {pointer.x + towerOffset.x, pointer.y + towerOffset.y, 0};
}

// ---- pick --------------------------------------------------------------------------

void TowerSpawnerPro::PickTower(EventTriggerProxy* owner, const engine::TemplateRef& towerPrefab, int towerOrderId) {
    // The latch is tested before anything changes, so a second pick leaves the tower in hand, its
    // owner and its tile marks alone.
    if (draggedTowerPrefab) {
        engine::Debug::LogError("Already dragging a tower " + draggedTowerPrefab->name());
        return;
    }
    // Also refuses a null template, which instantiate() below would otherwise dereference.
    if (!isValidTowerPrafab(towerPrefab)) {
        engine::Debug::LogError("Invalid tower prefab! " + (towerPrefab ? towerPrefab->name() : std::string("null")));
        return;
    }
    dragging = true;
    draggedTowerPrefab = towerPrefab;
    draggedTowerOwner = owner;
    Sounds::PlayTowerTake();

    GameManager* gm = GameManager::instance;
    LVLsettings* settings = gm ? gm->lvlmanager() : nullptr;
    if (settings && settings->creepInterface && gm->creepedUI) {
        GameObject& panel = *gm->creepedUI;
        // Only a hidden panel is shown and has its current animation played from time 0; one
        // already on screen is not restarted.
        if (!panel.active_self()) {
            panel.set_active(true);
            if (auto* a = panel.get_component<engine::Animator>()) a->play(a->current_state(), -1, 0);
        }
    }

    GameObject& tower = world().instantiate(*towerPrefab, keyAim ? PointerPoint() : InputUtils::WorldMousePosition(world()),
                                            0, towerContainer.get());
    draggedTowerInstance = &tower;
    ShowShadow(tower, false);
    ChangeDrawSorting(tower, "GUI", 101);

    // The picked tower lights up and back.
    auto& tweens = world().tweens();
    constexpr float kPickFlash = 0.1f;  // up, and as long down
    engine::Ref<engine::SpriteRenderer> body(Body(tower));
    const int id = flashMixId;
    // The getter and setter both work on mix, which goes up to 1 in the first loop and back in the
    // second. With a stretch of 1 that is 0.1 s each way, the 0.2 s passed to FlashStretch() as
    // the whole length.
    tweens.sequence()
        .append(tweens.to([this] { return mix; },
                          [this, body, id](float v) {
                              mix = v;
                              // The renderer is looked up through the ref on each step, because
                              // the tower can be destroyed while the flash is still running.
                              if (engine::SpriteRenderer* b = body.get()) b->material().set_float(id, v);
                          },
                          1.0f, kPickFlash * Comfort::FlashStretch(world(), 2 * kPickFlash)))
        .set_loops(2, engine::LoopType::Yoyo)
        .set_link(tower);

    // Kept in a member because update() passes its address to the tile under the tower.
    if (TowerScript* ts = tower.get_component<TowerScript>()) powerOffsets = ts->powerOffsets;
    if (Tileset* board = tileset.get()) board->StartBuilding();
    if (gm) {
        if (engine::Button* restart = gm->restartButton.get()) restart->interactable = false;
        if (EventTriggerProxy* button = gm->towerButton.get()) button->Lock();
    }
    TriggerFeedbackLight();

    // Only an order id with an entry in the list flies by itself. With two targets, ids 0 and 1
    // fly, while id 2 or a negative id leaves the tower to the player, as does an entry whose tile
    // is gone.
    if (towerOrderId < 0 || autoMoveTargets.empty() || towerOrderId >= static_cast<int>(autoMoveTargets.size())) return;
    Tile* target = autoMoveTargets[static_cast<size_t>(towerOrderId)].get();
    if (!target) return;
    // While this is set, update() reads the tower's position instead of writing it, and
    // PlaceTower() and the public ReturnTower() without arguments leave the tower alone.
    autoMove = true;
    engine::Debug::Log("Found target tile for tower " + std::to_string(towerOrderId) + ", x=" +
                       std::to_string(target->x) + ", y=" + std::to_string(target->y));
    tweens.move(tower, target->game_object().transform().position() + engine::Vec3{0, 0.1f, 0}, 1.5f)
        .set_ease(Ease::InOutSine)
        .on_complete([this] {
            // autoMove must still be set during this call: it makes the drop point the tower's own
            // position. Cleared earlier, the drop would be taken from wherever the pointer happens
            // to be.
            PlaceOrReturnTower();
            autoMove = false;
        })
        .set_link(*this);
}

// ---- while dragging ----------------------------------------------------------------

void TowerSpawnerPro::update() {
    if (!GameManager::canDoActions || !dragging) return;
    // True means the tower has already been dropped, so the rest of the frame must not move it or
    // mark a tile for it.
    if (tapHold && AimByTap()) return;
    GameObject* tower = draggedTowerInstance.get();
    engine::Vec3 p;
    if (autoMove && tower) {
        p = tower->transform().position();
    } else {
        p = PointerPoint();
        if (tower) tower->transform().set_position(p);
    }
    Tileset* board = tileset.get();
    Tile* tile = board ? board->GetTileAt(p, false) : nullptr;
    // Marks change only when the tile does. The old tile is cleared before the new one is marked,
    // and moving off the board gives a null tile, which clears the old mark and sets none.
    if (tile == previouslyDraggedTile.get()) return;
    TowerScript* ts = DraggedTowerScript();
    if (Tile* previous = previouslyDraggedTile.get()) previous->CancelBuildTarget(ts);
    if (tile && tile->game_object().active_in_hierarchy()) tile->SetAsBuildTarget(&powerOffsets, tile->powerLvl, ts);
    previouslyDraggedTile = tile;
}

// The cell of a tower held by tap follows the pointer while it is over the board; a tap
// on a tile drops the tower there. True when the tower was dropped.
bool TowerSpawnerPro::AimByTap() {
    Tileset* board = tileset.get();
    if (!board) return false;
    const engine::Vec3 pointer = InputUtils::WorldMousePosition(world());
    // Off the board the cell keeps its last value, so the tower waits there instead of following
    // the pointer out.
    if (const Tile* hover = board->GetTileAt(pointer, false)) {
        keyX = hover->x;
        keyY = hover->y;
    }
    engine::Vec2 screen;
    engine::Vec3 at;
    if (!InputUtils::PressedThisFrame(world(), screen, at)) return false;
    IsOverUI* ui = isOverUI.get();
    // A press over the interface is not a drop, which leaves it to the element beneath it.
    if (ui && ui->getOverCount({screen.x, screen.y, 0}) > 0) return false;
    return DropByTapAt(at);
}

// The cell is stored before the drop because PlaceOrReturnTower() asks PointerPoint(), which under
// keyAim answers with that cell's centre. True means that a tile was hit; the tower may still have
// been sent back if the tile could not take it.
bool TowerSpawnerPro::DropByTapAt(engine::Vec3 at) {
    Tileset* board = tileset.get();
    const Tile* tile = board && tapHold ? board->GetTileAt(at, false) : nullptr;
    if (!tile) return false;
    keyX = tile->x;
    keyY = tile->y;
    PlaceOrReturnTower();
    return true;
}

// ---- release -----------------------------------------------------------------------

void TowerSpawnerPro::PlaceTower(EventTriggerProxy*, const engine::TemplateRef& towerPrefab) {
    // A release counts only when its template is the one picked, so a button with a different
    // tower cannot drop the one in hand. The owner argument is not consulted.
    if (!draggedTowerPrefab) {
        engine::Debug::LogWarning("Nothing to place");
    } else if (towerPrefab != draggedTowerPrefab) {
        engine::Debug::LogWarning("Invalid tower to place " + (towerPrefab ? towerPrefab->name() : std::string("null")) +
                                  ", expected " + draggedTowerPrefab->name());
    } else if (autoMove) {
        // The flight ends in its own drop.
    } else {
        PlaceOrReturnTower();
    }
}

// Ends the drag in a fixed order: stop update(), clear the board's marks, free the latch, find the
// drop point, then test the tile. A tower lands only on an active tile that CanBuild() accepts and
// where WillPowerRocks() reports no rocks.
void TowerSpawnerPro::PlaceOrReturnTower() {
    engine::Debug::Log("PlaceOrReturnTower");
    dragging = false;
    Tileset* board = tileset.get();
    if (board) board->CancelBuilding();
    GameObject* tower = draggedTowerInstance.get();
    if (!tower) {
        engine::Debug::LogWarning("Nothing to place");
        return;
    }
    TowerScript* ts = tower->get_component<TowerScript>();
    draggedTowerPrefab = nullptr;
    if (Tile* previous = previouslyDraggedTile.get()) previous->CancelBuildTarget(ts);
    previouslyDraggedTile.reset();

    engine::Vec3 drop;
    if (autoMove) {
        drop = tower->transform().position();
    } else {
        // A tower dropped by keys is over a cell of the board, never over the interface.
        const engine::Vec2 screen = world().input().pointer_position();
        IsOverUI* ui = isOverUI.get();
        // ReturnTower() resets keyAim and tapHold itself, so leaving here does not carry them into
        // the next pick.
        if (!keyAim && ui && ui->getOverCount({screen.x, screen.y, 0}) > 0) {
            ReturnTower();
            return;
        }
        drop = PointerPoint();
    }
    // Cleared only after the drop point is known, since PointerPoint() depends on keyAim.
    keyAim = tapHold = false;
    Tile* tile = board ? board->GetTileAt(drop, true) : nullptr;
    const bool usable = tile && tile->game_object().active_in_hierarchy();
    if (usable && tile->CanBuild()) {
        std::vector<GameObject*> rocks;
        if (ts) board->WillPowerRocks(rocks, *tile, *ts);
        // A single reported rock is enough to refuse the build; the crystals among the rocks then
        // show their effect and the tower goes back.
        if (rocks.empty()) {
            LandTower(*tower, draggedTowerOwner.get(), *tile);
            return;
        }
        engine::Debug::Log("Got rocks, cant build! " + std::to_string(rocks.size()));
        // Held as refs so that a rock destroyed by the effect of an earlier one is skipped rather
        // than touched.
        std::vector<engine::Ref<GameObject>> held(rocks.begin(), rocks.end());
        for (auto& r : held) {
            if (GameObject* o = r.get()) {
                if (auto* crystal = o->get_component<EnemyCrystal>()) crystal->SpawnFX();
            }
        }
    }
    if (usable) tile->CancelBuildTarget(ts);
    ReturnTower();
}

void TowerSpawnerPro::LandTower(GameObject& tower, EventTriggerProxy* button, Tile& tile) {
    ChangeDrawSorting(tower, "Buildings", 97);
    const engine::Vec3 target = tile.game_object().transform().position() + engine::Vec3{0, -0.05f, 0};
    // The hand is emptied before the flight starts, so a ReturnTower() call during the landing
    // finds no tower and returns false.
    draggedTowerInstance.reset();
    draggedTowerOwner.reset();
    if (Tileset* board = tileset.get()) board->CancelBuilding();
    TowerScript* ts = tower.get_component<TowerScript>();
    GameManager* gm = GameManager::instance;

    // A warp tile takes the tower at once: the turn is handed over without a flight, dust or
    // squeeze, and the tower is hidden afterwards.
    if (tile.HasWarp()) {
        tile.CancelBuildTarget(ts);
        if (gm) gm->TowerBuild(button, tower, tile);
        tile.CancelBuilding();
        tower.set_active(false);
        return;
    }

    // Restart stays locked for 0.2 s, the length of the flight below, at whose end the build is
    // reported.
    GameManager::setLockRestartFor(0.2f);
    engine::Ref<GameObject> towerRef(&tower);
    engine::Ref<Tile> tileRef(&tile);
    engine::Ref<EventTriggerProxy> buttonRef(button);
    world()
        .tweens()
        .move(tower, target, 0.2f)
        .set_ease(Ease::InOutFlash)
        .on_complete([this, towerRef, tileRef, buttonRef, target] {
            GameObject* t = towerRef.get();
            Tile* onTile = tileRef.get();
            // If the tower or the tile has gone during the flight, nothing is reported to the game
            // manager. A missing button alone does not stop the build.
            if (!t || !onTile) return;
            engine::Debug::Log("Placed tower");
            onTile->CancelBuildTarget(t->get_component<TowerScript>());
            if (GameManager* g = GameManager::instance) g->TowerBuild(buttonRef.get(), *t, *onTile);
            Sounds::PlayTowerBuild();
            ShowShadow(*t, true);
            if (towerDust) {
                GameObject& dust = world().instantiate(*towerDust, target, 0, t);
                // The dust is a child of the tower, so this local position replaces the world
                // position it was created at.
                dust.transform().set_local_position({-0.05f, 0.05f, 0});
            }
            Tweens::Squeeze(*t, towerPlacementSqueezeStrength, 1, 1, 1);
            dragging = false;
            TriggerFeedbackHeavy();
        });
}

// ---- going back --------------------------------------------------------------------

bool TowerSpawnerPro::ReturnTower() {
    GameObject* tower = draggedTowerInstance.get();
    if (!tower || autoMove) return false;
    // Runs before the refs are reset, because it needs both the tower and the button it came from.
    ReturnTower(draggedTowerOwner.get(), *tower);
    if (Tileset* board = tileset.get()) board->CancelBuilding();
    previouslyDraggedTile.reset();
    draggedTowerInstance.reset();
    draggedTowerOwner.reset();
    // A tower taken back while it still followed the pointer (an undo during a drag)
    // leaves the controller idle, so the next press can pick again.
    draggedTowerPrefab = nullptr;
    dragging = false;
    keyAim = tapHold = false;
    if (GameManager* gm = GameManager::instance) {
        if (EventTriggerProxy* button = gm->towerButton.get()) button->Unlock(false);
    }
    return true;
}

// Serves both a tower still in hand and one already built; DetachFromTile() tells them apart.
// Either way the game manager hears of the return only when the tower arrives, and the tower is
// destroyed after that.
void TowerSpawnerPro::ReturnTower(EventTriggerProxy* button, GameObject& tower) {
    ChangeDrawSorting(tower, "GUI", towerGuiSorting);
    engine::Vec3 destination = tower.transform().position();
    if (button) {
        const engine::Vec3 at = button->game_object().transform().position();
        engine::Vec3 body{};
        if (GameObject* b = tower.find_child("Body")) body = b->transform().local_position();
        // Subtracts the body's offset so that the picture, not the tower's root, ends over the
        // button: with the button at y 2 and the body at local y 0.5, the root flies to y 1.5.
        // Without a button the tower stays in place.
        destination = {at.x - body.x, at.y - body.y, at.z};
    }
    auto& tweens = world().tweens();
    engine::Ref<GameObject> towerRef(&tower);
    auto arrive = [towerRef] {
        if (GameManager* gm = GameManager::instance) gm->ReturnTower();
        if (GameObject* t = towerRef.get()) t->world().destroy(*t);
    };
    TowerScript* ts = tower.get_component<TowerScript>();
    Tile* from = ts ? ts->DetachFromTile() : nullptr;
    // A tile here means the tower had been built, so it flies back in 0.3 s. Without one it was
    // refused: it flashes red and shakes before flying.
    if (from) {
        ShowShadow(tower, false);
        // The tile it stood on shows its ground as before. That is the tile it was built
        // on, wherever a shift has just begun to carry it: the board's cells change at once.
        from->RestoreGroundAfterTower();
        if (towerExplosion) world().instantiate(*towerExplosion, tower.transform().position(), 0, towerContainer.get());
        Tweens::Squeeze(tower, 1.75f, 1, 1, 1);
        tweens.move(tower, destination, 0.3f).set_ease(Ease::InSine).on_complete(arrive);
        TriggerFeedbackLight();
        return;
    }
    if (ts) ts->FlashRed();
    tweens.sequence()
        .append(tweens.punch_rotation(tower, {0, 0, 30}, 0.5f, 10, 1))
        .append(tweens.move(tower, destination, 0.5f).set_ease(Ease::InOutSine))
        .on_complete(arrive);
    // Half a second of shaking plus half a second of flight makes the 1 s for which restart is
    // locked.
    GameManager::setLockRestartFor(1);
    TriggerFeedbackFailure();
}

// ---- a new level -------------------------------------------------------------------

void TowerSpawnerPro::Reset(LVLsettings* lvlmanager) {
    // Only the refs are dropped; a tower still in hand is not destroyed here.
    towerContainer.reset();
    tileset.reset();
    draggedTowerPrefab = nullptr;
    draggedTowerInstance.reset();
    draggedTowerOwner.reset();
    powerOffsets.clear();
    dragging = false;
    autoMove = false;
    previouslyDraggedTile.reset();
    mix = 0;
    keyAim = tapHold = false;
    // A tower held by tap first stands over the middle of the board.
    keyX = Tileset::MAP_WIDTH / 2;
    keyY = Tileset::MAP_HEIGHT / 2 - 1;
    stop_all_routines();
    autoMoveTargets.clear();
    // With no settings the list stays empty, so every pick is left to the player.
    if (lvlmanager) autoMoveTargets.assign(lvlmanager->autoMoveTargets.begin(), lvlmanager->autoMoveTargets.end());
}

}  // namespace qx
