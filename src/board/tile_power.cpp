// A tile's resource: power arrivals, the replacement of resource objects, the arrival
// flash and the notification of what stands on the tile.
#include <algorithm>

#include "board/powered_flash_effect_script.hpp"
#include "board/tile.hpp"
#include "audio/sounds.hpp"
#include "engine/debug.hpp"
#include "engine/game_object.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/world.hpp"
#include "effects/destroy_on_done.hpp"
#include "flow/game_manager.hpp"
#include "flow/lvl_settings.hpp"
#include "pieces/house_script.hpp"
#include "pieces/mine_script.hpp"
#include "pieces/tower_script.hpp"
#include "scenes/stoney.hpp"
#include "scenes/stoney_switch_script.hpp"
#include "scenes/warp_switch.hpp"

namespace qx {

// Carries a power arrival on a tile through to the resource object shown and to whatever stands
// there. PowerChange records the new level in powerLvl unless the tile refuses it, sends the old
// resource object off and schedules SpawnResource, which reads powerLvl when it fires 0.11 s
// later. A change from history then updates mines and stops; otherwise OnPowerChange notifies the
// occupants even if the level was refused, and flash, sound and creep may follow.
// PowerChangeDelayed joins the same path after a wait. Objects on their way out are kept in
// leavingResources_ so that StayingResource passes over them.
void Tile::PowerChange(TowerScript* source, int powerChange, bool fromHistoryNoFX) {
    const bool mayChange =
        (!HasRocks() || HasToggles()) && (fromHistoryNoFX || (!HasCreep() && !HasWorm()));
    if (mayChange) {
        engine::GameObject* old = StayingResource();
        if (old) resource = old;
        // An arrival equal to the current level leaves the object standing: at level 1 another 1
        // keeps the field, and the later SpawnResource finds it and returns.
        if (old && powerChange != powerLvl) {
            auto& tweens = world().tweens();
            for (auto* sr : old->get_components_in_children<engine::SpriteRenderer>(false)) {
                tweens.fade(*sr, 0, 0.03f).set_ease(engine::Ease::OutCubic);
            }
            tweens.move_local(*old, {0, -0.05f, 0}, 0.1f);
            world().destroy(*old, 0.09f);
            // Entries whose object is already gone are dropped here, so the list does not grow
            // with each replacement.
            std::erase_if(leavingResources_, [](const engine::Ref<engine::GameObject>& r) { return !r; });
            leavingResources_.emplace_back(old);
        }
        powerLvl = powerChange;
        invoke("SpawnResource", 0.11f, [this] { SpawnResource(); });
    }

    if (fromHistoryNoFX) {
        for (auto* house : game_object().get_components_in_children<HouseScript>(false)) {
            if (auto* mine = house->get_component<MineScript>()) mine->PowerChange(nullptr, 0, powerLvl);
        }
        return;
    }

    OnPowerChange(source, powerChange);

    // A flash still alive is restarted instead of stacked, and this path ends without sound or
    // creep.
    if (engine::GameObject* flash = resourceFlash.get()) {
        if (auto* life = flash->get_component<DestroyOnDone>()) life->time = 1;
        if (auto* a = flash->get_component<engine::Animator>()) a->play("PowerUpTile", 0, 0);
        return;
    }

    GameManager* gm = GameManager::instance;
    engine::TemplateRef flashTemplate;
    // While timeOnLevel is below 1 the method ends here without flash, sound or creep, though
    // level and occupants are already updated.
    if (powerChange > 0) {
        if (!gm || gm->timeOnLevel < 1) return;
        engine::Debug::Log("power change na zasob");
        flashTemplate = gm->powerUpFlashEffect;
    } else if (powerChange < 0) {
        if (!gm || gm->timeOnLevel < 1) return;
        flashTemplate = gm->waterUpFlashEffect;
    } else {
        return;
    }
    engine::GameObject* made = nullptr;
    if (flashTemplate) {
        made = &world().instantiate(*flashTemplate, &game_object());
        made->transform().set_local_position({0, 0.02f, 0});
        if (auto* marker = made->get_component<PoweredFlashEffectScript>()) marker->tileParent = this;
    }
    if (powerChange > 0) {
        Sounds::PlayPowerUp();
    } else {
        Sounds::PlayWaterUp();
    }
    resourceFlash = made;
    LVLsettings* settings = LVLsettings::Current(world());
    if (settings && settings->creepInterface) SpawnCreep();
}

// Mines receive the arriving change and also powerLvl, which PowerChange has by now updated or, on
// a refused arrival, left as it was. Other houses get the change alone.
void Tile::OnPowerChange(TowerScript* source, int powerChange) {
    for (auto* house : game_object().get_components_in_children<HouseScript>(false)) {
        if (auto* mine = house->get_component<MineScript>()) {
            mine->PowerChange(source, powerChange, powerLvl);
        } else {
            house->UpdateResources(powerChange);
        }
    }
    if (auto* sw = game_object().get_component_in_children<WarpSwitch>(false)) sw->PowerChange();
    if (powerChange == 1 || powerChange == -1) {
        if (auto* s = game_object().get_component_in_children<Stoney>(false)) s->PowerUp();
        if (auto* s = game_object().get_component_in_children<StoneySwitchScript>(false)) s->PowerUp();
    }
}

void Tile::SpawnResource() {
    // The replaced object still stands when one frame covers both its destruction (due
    // after 0.09 s) and this spawn (after 0.11 s): it does not count as the resource.
    if (StayingResource() || powerLvl == 0) return;
    GameManager* gm = GameManager::instance;
    if (!gm) return;
    const bool energy = powerLvl > 0;
    engine::TemplateRef chosen;
    if (engine::GameObject* houseObject = GetHouse()) {
        HouseScript* house = houseObject->get_component<HouseScript>();
        // Only sizes 1, 2, 3 and -1 have a spread: level -1 under a size 2 house gives
        // WaterSpread1Prefab. Any other size, or a house object without a HouseScript, leaves the
        // choice empty and nothing is spawned.
        switch (house ? house->size : 0) {
            case 1: chosen = energy ? gm->CrystalSpread0Prefab : gm->WaterSpread0Prefab; break;
            case 2: chosen = energy ? gm->CrystalSpread1Prefab : gm->WaterSpread1Prefab; break;
            case 3: chosen = energy ? gm->CrystalSpread2Prefab : gm->WaterSpread2Prefab; break;
            case -1: chosen = energy ? gm->CrystalSpreadPrefab : gm->WaterSpreadPrefab; break;
            default: break;
        }
    } else {
        chosen = energy ? gm->CrystalPrefab : gm->WaterPrefab;
    }
    if (!chosen) return;
    resource = &world().instantiate(*chosen, &game_object());
}

// Houses learn of the pending change at once, while the tile's own level waits for the routine.
// Whether the tile accepts the change is decided on arrival, so rocks, creep or a worm appearing
// meanwhile count.
void Tile::PowerChangeDelayed(TowerScript* source, int powerChange, float delay) {
    for (auto* house : game_object().get_components_in_children<HouseScript>(false)) {
        house->PendingPowerChange(powerChange);
    }
    start_routine(PowerChangeCorutine(engine::Ref<TowerScript>(source), powerChange, delay));
}

// The source is held as a Ref because the tower may be destroyed during the wait.
engine::Routine Tile::PowerChangeCorutine(engine::Ref<TowerScript> source, int powerChange, float delay) {
    co_await engine::wait_seconds(delay);
    PowerChange(source.get(), powerChange, false);
}

// Going through the history path clears the field without effects and works under creep or a worm;
// rocks without toggles still refuse it.
void Tile::DisableFields() { PowerChange(nullptr, 0, true); }

engine::GameObject* Tile::StayingResource() const {
    return FirstChild([this](engine::GameObject& c) {
        if (!c.compare_tag("EnergyField") && !c.compare_tag("WaterField")) return false;
        return std::none_of(leavingResources_.begin(), leavingResources_.end(),
                            [&c](const engine::Ref<engine::GameObject>& r) { return r.get() == &c; });
    });
}

// Tells of a field that stands although powerLvl is 0: 1 for energy, -1 for water, 0 when there is
// none or the level accounts for it.
int Tile::UncountedFieldKind() const {
    if (powerLvl != 0) return 0;
    const engine::GameObject* f = StayingResource();
    if (!f) return 0;
    return f->compare_tag("EnergyField") ? 1 : -1;
}

void Tile::RestoreUncountedField(int kind) {
    engine::GameObject* present = StayingResource();
    const bool sameKind = present && present->compare_tag(kind > 0 ? "EnergyField" : "WaterField");
    if (sameKind) {
        // The field that counted since keeps standing, and counts no more.
        powerLvl = 0;
        return;
    }
    PowerChange(nullptr, 0, true);
    // The field comes back once the object it replaces has gone.
    invoke("SpawnResource", 0.11f, [this, kind] {
        // SpawnResource picks the kind from the sign of powerLvl and does nothing at 0, so the
        // level is borrowed for this call and put back, leaving the field standing but uncounted.
        powerLvl = kind;
        SpawnResource();
        powerLvl = 0;
    });
}

void Tile::EnableFields() {
    // A cleared resource comes back through the undo history's restore of power levels.
}

void Tile::HideResourceAfterCreep() { PowerChange(nullptr, 0, true); }

void Tile::ShowResourceAfterCreep() {
    // The resource of an uncovered tile comes back through the undo history's restore.
}

}  // namespace qx
