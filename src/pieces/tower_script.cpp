/*
 * Carries out everything a tower does to the board when it is placed, and takes back its own
 * movements and bomb when it is removed. AttachToTile powers the pattern at once, then schedules
 * the shift, the bomb and the wind as delayed steps and returns the total time in seconds.
 * DetachFromTile relies on what those steps left behind: shiftedX_ and shiftedY_ for the shift,
 * hideAfterBomb_ for the hiding.
 */
#include "pieces/tower_script.hpp"

#include <algorithm>

#include "audio/sounds.hpp"
#include "board/tile.hpp"
#include "board/tileset.hpp"
#include "board/toggle_rocks.hpp"
#include "effects/material_flash.hpp"
#include "effects/snow_effect_controller.hpp"
#include "engine/debug.hpp"
#include "engine/game_object.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/text_format.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/world.hpp"
#include "flow/game_manager.hpp"
#include "flow/lvl_settings.hpp"

namespace qx {

namespace {

qx::ToggleRocks* TileToggle(Tile& t) {
    for (const auto& c : t.game_object().children()) {
        // A destroyed child can still be in the list and must not be taken for the tile's rock.
        if (c->state() == engine::GameObject::State::destroyed) continue;
        if (auto* r = c->get_component<qx::ToggleRocks>()) return r;
    }
    return nullptr;
}

}  // namespace

void TowerScript::awake() {
    flashColorId = engine::Material::property_id("_FlashColor");
    flashMixId = engine::Material::property_id("_FlashMix");
}

void TowerScript::start() {
    animator = get_component<engine::Animator>();
}

// The result starts as PowerUp's time, gains 1.5 for a shift, is raised to at least 1 for a bomb
// and gains 1 for wind. With 0.5 from PowerUp, a shift and wind, it is 0.5 + 1.5 + 1 = 3. A tower
// already attached changes nothing and returns 0.
float TowerScript::AttachToTile(Tile& onTile) {
    if (isAttachedToTile) {
        engine::Debug::Log("Already attached to tile");
        return 0;
    }
    isAttachedToTile = true;
    tile = &onTile;
    tileset = onTile.Tileset();
    float result = PowerUp();
    if (playerTower) Sounds::PlayTowerBuild();
    // Attaching can come before start has looked the animator up.
    if (!animator) animator = get_component<engine::Animator>();
    if (engine::Animator* a = animator.get()) a->set_bool("off", false);
    if (qx::ToggleRocks* rock = TileToggle(onTile)) rock->Hide();

    auto& tweens = world().tweens();
    float delay = 0;
    if (shiftX != 0 || shiftY != 0) {
        Sounds::PlayShift();
        engine::Ref<Tile> target(&onTile);
        engine::Ref<TowerScript> self(this);
        const int sx = shiftX, sy = shiftY;
        tweens.sequence()
            .append_interval(0.9f)
            .on_complete([target, self, sx, sy] {
                Tile* t = target.get();
                TowerScript* tower = self.get();
                // A tower detached during the wait makes no shift, and its recorded shift stays 0,
                // so there is nothing to take back.
                if (!t || !tower || !tower->isAttachedToTile) return;
                const int dir = t->HasWaterField() ? -1 : 1;
                // Recorded only when the shift happens, with the direction used: shiftX = 1 on a
                // water field is stored as -1, and the detach then passes 1.
                tower->shiftedX_ = sx * dir;
                tower->shiftedY_ = sy * dir;
                t->Shift(tower->shiftedX_, tower->shiftedY_);
            })
            .set_link(*this);
        result += 1.5f;
        // Holds the wind back until the shift, which starts at 0.9, has begun.
        delay = 1.125f;
    }
    if (!bombOffsets.empty()) {
        result = std::max(result, 1.0f);
        Sounds::PlayBomb();
        engine::Ref<Tile> centre(&onTile);
        engine::Ref<qx::Tileset> board = tileset;
        // The callback works on its own copy of the pattern and on Refs, so it does not reach into
        // the tower.
        const std::vector<PowerOffset> pattern = bombOffsets;
        tweens.sequence()
            .append_interval(0.5f)
            .on_complete([centre, board, pattern] {
                Tile* c = centre.get();
                qx::Tileset* b = board.get();
                if (!c || !b) return;
                for (const PowerOffset& o : pattern) {
                    Tile* t = b->GetTileAtOffset(c->x, c->y, o);
                    if (t && t->game_object().active_in_hierarchy()) t->DisableObstacles();
                }
            })
            .set_link(*this);
        engine::Ref<engine::GameObject> self(&game_object());
        // The handle is kept so that DetachFromTile can cancel the hiding.
        hideAfterBomb_ = tweens.sequence();
        hideAfterBomb_.append_interval(1.5f)
            .on_complete([self] {
                if (engine::GameObject* o = self.get()) o->set_active(false);
            })
            .set_link(*this);
    }
    qx::Tileset* board = tileset.get();
    LVLsettings* settings = board ? board->lvlSettings.get() : nullptr;
    if (settings && (settings->windDirection.x != 0 || settings->windDirection.y != 0)) {
        start_routine(DelayedWinterShift(delay));
        return result + 1;
    }
    return result;
}

// The resources move 0.9 seconds after the wind sound, so 0.9 after placement, or 1.125 + 0.9 =
// 2.025 for a tower that also shifts.
engine::Routine TowerScript::DelayedWinterShift(float delay) {
    co_await engine::wait_seconds(delay);
    Sounds::PlayWind();
    if (GameManager* gm = GameManager::instance) {
        if (SnowEffectController* snow = gm->snowEffectController.get()) snow->TweenMovement(0);
    }
    co_await engine::wait_seconds(0.9f);
    qx::Tileset* board = tileset.get();
    if (!board) {
        if (GameManager* gm = GameManager::instance) board = gm->tileset.get();
    }
    LVLsettings* settings = board ? board->lvlSettings.get() : nullptr;
    if (!board || !settings) co_return;
    board->ShiftResources(settings->windStepX(), settings->windStepY(), false);
}

float TowerScript::PowerUp() {
    // A tower that was never attached, such as a mine's, takes the tile it is parented to.
    if (!tile || !tileset) {
        Tile* t = game_object().get_component_in_parent<Tile>();
        if (!t) return 0;
        tile = t;
        tileset = t->Tileset();
    }
    Tile* t = tile.get();
    qx::Tileset* board = tileset.get();
    if (!t || !board) return 0;
    // Only the sign of the tile's level is passed on: -3 gives -1, while 0 and 3 both give 1.
    const int kind = t->powerLvl < 0 ? -1 : 1;
    return board->ChangeTilesPower(this, *t, kind, powerOffsets);
}

// Returns the tile the tower stood on, for the caller's use. If the tower is not attached, it
// plays the deny sound and returns the stored tile, which may be null.
Tile* TowerScript::DetachFromTile() {
    if (!isAttachedToTile) {
        Sounds::PlayDeny();
        return tile.get();
    }
    isAttachedToTile = false;
    Sounds::PlayDestroy();
    // Kept because the steps below still need the tile after the reference is cleared.
    Tile* was = tile.get();
    tile.reset();
    if (engine::Animator* a = animator.get()) a->set_bool("off", true);
    if (!bombOffsets.empty()) {
        // The bomb's hiding belongs to the placement being taken back.
        hideAfterBomb_.kill();
        // The bomb may have hidden the tower already, in which case cancelling the tween is not
        // enough.
        game_object().set_active(true);
        if (engine::Animator* a = animator.get()) a->set_bool("off", true);
        qx::Tileset* board = tileset.get();
        if (was && board) {
            for (const PowerOffset& o : bombOffsets) {
                Tile* t = board->GetTileAtOffset(was->x, was->y, o);
                if (t && t->game_object().active_in_hierarchy()) t->EnableObstacles();
            }
        }
    }
    if (was && (shiftX != 0 || shiftY != 0)) was->ClearShiftLook();
    // Passes zeros when no shift took place.
    if (was) was->UndoShift(-shiftedX_, -shiftedY_);
    shiftedX_ = shiftedY_ = 0;
    if (was) {
        if (qx::ToggleRocks* rock = TileToggle(*was)) rock->Show();
    }
    return was;
}

void TowerScript::InitAsNotPlayers() {
    // Cleared before Build, because AttachToTile reads it to decide on the build sound.
    playerTower = false;
    animator = get_component<engine::Animator>();
    // Higher ids are only marked as not the player's and are not built on a tile here.
    if (id > 2) return;
    const engine::Vec3 p = game_object().transform().position();
    engine::GameObject* boardObject = world().find_with_tag("Tileset");
    qx::Tileset* board = boardObject ? boardObject->get_component<qx::Tileset>() : nullptr;
    // The tile is found from the tower's position in the world, so the tower must already stand in
    // place when this is called.
    Tile* t = board ? board->GetTileAt(p, true) : nullptr;
    if (!t) {
        engine::Debug::Log("No tile for tower at " + engine::to_text(p));
        return;
    }
    t->Build(game_object());
}

void TowerScript::FlashRed() {
    if (engine::SpriteRenderer* body = sprite.get()) {
        FlashMaterial(*this, *body, mix, flashColorId, flashMixId, engine::Color(1, 0, 0, 0), 0.03f, 0.27f);
    }
}

}  // namespace qx
