/*
 * Keeps the arrivals in currentResources and works out afresh, on each UpdateResources call, which
 * needs they meet, so a caller can shorten that list and pass 0 to take an arrival back. Needs and
 * arrivals are signed, positive for energy and negative for water, and a need's index is also its
 * marker's index. start builds the markers, UpdateResources matches and lights them, and
 * MapFinishedTween removes them and shows the bubble. A mine skips the matching, because
 * MineScript sets its powered flag. All houses share currentMarkerDelay, which staggers the ending
 * from one house to the next.
 */
#include "pieces/house_script.hpp"

#include <algorithm>

#include "audio/sounds.hpp"
#include "effects/material_flash.hpp"
#include "engine/game_object.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/world.hpp"
#include "flow/game_manager.hpp"
#include "flow/lvl_settings.hpp"
#include "pieces/mine_script.hpp"
#include "pieces/rocket_script.hpp"

namespace qx {

namespace {

constexpr int kRocketLevel = 40;

enum class MarkerLook { energyOff, energyOn, waterOff, waterOn };

// Prefers the sprite set on the GameManager. With no manager, or an empty slot there, control goes
// on to the second switch, which fetches the picture by name.
engine::SpriteRef MarkerSprite(engine::World& world, MarkerLook look) {
    if (GameManager* gm = GameManager::instance) {
        switch (look) {
            case MarkerLook::energyOff: if (gm->powerOff) return gm->powerOff; break;
            case MarkerLook::energyOn: if (gm->powerOn) return gm->powerOn; break;
            case MarkerLook::waterOff: if (gm->waterOff) return gm->waterOff; break;
            case MarkerLook::waterOn: if (gm->waterOn) return gm->waterOn; break;
        }
    }
    switch (look) {
        case MarkerLook::energyOff: return world.assets().sprite("marker/energy_off");
        case MarkerLook::energyOn: return world.assets().sprite("marker/energy_on");
        case MarkerLook::waterOff: return world.assets().sprite("marker/water_off");
        case MarkerLook::waterOn: return world.assets().sprite("marker/water_on");
    }
    return nullptr;
}

}  // namespace

void HouseScript::awake() {
    flashColorId = engine::Material::property_id("_FlashColor");
    flashMixId = engine::Material::property_id("_FlashMix");
}

int HouseScript::currentLevel() const {
    return GameManager::instance ? GameManager::instance->currentLvl : -1;
}

// The order matters: SetCreeped needs the animator, and UpdateResources needs isMine and the
// markers. The closing call with 0 adds no arrival, but it gives the markers their proper pictures
// and powers a house without needs at once, since 0 >= 0.
void HouseScript::start() {
    currentMarkerDelay = 0;
    powered = false;
    animator = game_object().get_component_in_children<engine::Animator>(true);
    isMine = get_component<MineScript>() != nullptr;
    SetCreeped(creep);
    // A house that ignores kinds gets no markers, and that alone sends UpdateResources down its
    // counting branch.
    if (!ignorResourceType) CreateMarkers(static_cast<int>(requiredResources.size()));
    UpdateResources(0);
}

// Copies powered to the animator every frame, so code that changes the flag, MineScript included,
// need not touch the animator.
void HouseScript::update() {
    engine::Animator* a = animator.get();
    if (!a) return;
    a->set_integer("power", powered ? 1 : 0);
    if (powered) {
        LVLsettings* settings = LVLsettings::Current(world());
        if (settings && settings->creepInterface) a->set_bool("creep", true);
    }
}

// Replaces any old markers with one to three new ones, centred on the house and 0.26 apart. Other
// counts give none, so a house with four needs is judged by the number of arrivals alone.
void HouseScript::CreateMarkers(int count) {
    for (auto& m : markers) {
        if (engine::GameObject* o = m.get()) world().destroy(*o);
    }
    markers.clear();
    markerRenderers.clear();
    switch (count) {
        case 1: CreateMarker("marker1", 0, 0.4f); break;
        case 2:
            CreateMarker("marker1", -0.13f, 0.4f);
            CreateMarker("marker2", 0.13f, 0.4f);
            break;
        case 3:
            CreateMarker("marker1", -0.26f, 0.4f);
            CreateMarker("marker2", 0, 0.4f);
            CreateMarker("marker3", 0.26f, 0.4f);
            break;
        default: break;
    }
    // The markers are hidden, not removed: markers.empty() stays false, so this level still
    // matches needs by kind.
    if (currentLevel() == kRocketLevel) {
        for (auto& m : markers) {
            if (engine::GameObject* o = m.get()) o->set_active(false);
        }
    }
}

void HouseScript::CreateMarker(const std::string& name, float x, float y) {
    const engine::Vec3 p = game_object().transform().position();
    engine::GameObject& marker = game_object().add_child(name);
    marker.transform().set_position({p.x + x, p.y + y, 0});
    marker.transform().set_local_scale({1, 1, 1});
    auto& sr = marker.add_component<engine::SpriteRenderer>();
    // A provisional picture for every need; the UnlightMarkers call inside UpdateResources swaps
    // it for the water one where the need is negative.
    sr.sprite = MarkerSprite(world(), MarkerLook::energyOff);
    sr.sorting_layer = "GUI";
    sr.sorting_order = 99;
    markers.emplace_back(&marker);
    markerRenderers.emplace_back(&sr);
}

// A preview that looks only at the sign of the change, not at the needs. The next UpdateResources
// clears it, except on a mine, where that call returns early.
void HouseScript::PendingPowerChange(int powerChange) { pendingPowered = !powered && powerChange > 0; }

// Takes an arrival's signed value, or 0 to recompute after currentResources or the creep has
// changed.
void HouseScript::UpdateResources(int powerChange) {
    if (isMine) return;
    auto& tweens = world().tweens();
    if (powerChange != 0) {
        // Recorded even while the house is creeped or already powered, so it still counts once the
        // creep has gone.
        currentResources.push_back(powerChange);
        FlashPowered();
        if (!powered) {
            bool matched = false;
            for (int need : requiredResources) {
                if (need == powerChange) {
                    matched = true;
                    break;
                }
                if (ignorResourceType) break;
            }
            // Shakes only for a kind that is not on the list at all. With needs {1, -1}, a second
            // 1 is surplus but causes no shake.
            if (!matched) {
                for (auto& m : markers) {
                    if (engine::GameObject* o = m.get()) tweens.shake_position(*o, 0.3f, 0.1f, 50, 90, false, true);
                }
            }
        }
    } else if (lastResources.size() > currentResources.size()) {
        // Fewer arrivals than at the previous call means that some were taken back.
        FlashPowerDown();
    }

    const engine::SpriteRef energyOn = MarkerSprite(world(), MarkerLook::energyOn);
    const engine::SpriteRef energyOff = MarkerSprite(world(), MarkerLook::energyOff);
    const engine::SpriteRef waterOn = MarkerSprite(world(), MarkerLook::waterOn);
    const engine::SpriteRef waterOff = MarkerSprite(world(), MarkerLook::waterOff);
    // Reduces a marker to 1 for lit energy, -1 for lit water and 0 for unlit, so that both unlit
    // pictures compare as equal.
    auto stateOf = [&](const engine::SpriteRenderer* sr) {
        if (!sr) return 0;
        if (sr->sprite == energyOn) return 1;
        if (sr->sprite == waterOn) return -1;
        return 0;
    };
    std::vector<int> before;
    // Must be read before UnlightMarkers runs below; otherwise every marker that stays lit would
    // look newly lit and hop again.
    for (auto& r : markerRenderers) before.push_back(stateOf(r.get()));

    powered = false;
    if (markers.empty()) {
        // A creeped house cannot be supplied while it has needs, markers or not.
        const bool blockedByCreep = creeped && !requiredResources.empty();
        // Surplus is fine here: three arrivals for two needs give 3 >= 2.
        powered = !blockedByCreep && currentResources.size() >= requiredResources.size();
    } else {
        // One flag per need, so that an arrival closes a single need. With needs {1, 1, -1} and
        // arrivals {1, -1}, the first and third close, the second stays open and the house is not
        // powered.
        std::vector<bool> open(requiredResources.size(), true);
        UnlightMarkers();
        // While creeped no need is closed, so every flag stays open and the house loses its power,
        // though its arrivals are kept.
        if (!creeped) {
            for (int r : currentResources) {
                for (size_t i = 0; i < requiredResources.size(); ++i) {
                    if (!open[i] || requiredResources[i] != r) continue;
                    open[i] = false;
                    if (i < markerRenderers.size()) {
                        if (auto* sr = markerRenderers[i].get()) {
                            if (r > 0 && sr->sprite == energyOff) sr->sprite = energyOn;
                            if (r < 0 && sr->sprite == waterOff) sr->sprite = waterOn;
                        }
                    }
                    // Stops at the first open need of this kind; without it one arrival would meet
                    // all the equal needs.
                    break;
                }
            }
        }
        for (size_t i = 0; i < markerRenderers.size(); ++i) {
            engine::SpriteRenderer* sr = markerRenderers[i].get();
            engine::GameObject* m = i < markers.size() ? markers[i].get() : nullptr;
            if (!sr || !m) continue;
            const int now = stateOf(sr);
            if (now == before[i]) continue;
            const bool lit = now != 0;
            // The two relative moves cancel out, so the marker ends at its old height: one that
            // lights hops up, one that goes out dips.
            const float first = lit ? 0.15f : -0.15f;
            tweens.sequence()
                .append(tweens.move_local_y(*m, first, 0.04f).set_relative().set_ease(engine::Ease::OutSine))
                .append(tweens.move_local_y(*m, -first, 0.24f).set_relative().set_ease(engine::Ease::InSine))
                .set_link(*m);
        }
        powered = std::none_of(open.begin(), open.end(), [](bool o) { return o; });
    }
    // The baseline by which the next call with 0 notices a loss.
    lastResources = currentResources;
    pendingPowered = false;
}

// Leaves powered as it was; only a following UpdateResources takes the cover into account.
void HouseScript::SetCreeped(bool value) {
    if (engine::Animator* a = animator.get()) a->set_bool("creep", value);
    creeped = value;
    if (value) UnlightMarkers();
}

void HouseScript::UnlightMarkers() {
    const engine::SpriteRef energyOff = MarkerSprite(world(), MarkerLook::energyOff);
    const engine::SpriteRef waterOff = MarkerSprite(world(), MarkerLook::waterOff);
    // The sign of the need picks the picture, and the second bound covers houses with more needs
    // than markers.
    for (size_t i = 0; i < requiredResources.size() && i < markerRenderers.size(); ++i) {
        if (auto* sr = markerRenderers[i].get()) sr->sprite = requiredResources[i] < 0 ? waterOff : energyOff;
    }
}

void HouseScript::Flash(float r, float g, float b) {
    if (engine::SpriteRenderer* body = sprite.get()) {
        FlashMaterial(*this, *body, mix, flashColorId, flashMixId, engine::Color(r, g, b, 0), 0.04f, 0.36f);
    }
}

void HouseScript::FlashPowered() { Flash(1, 1, 1); }
void HouseScript::FlashPowerDown() { Flash(0.3f, 0.3f, 0.3f); }

// SpawnBubble comes first because it reads currentMarkerDelay before this house's markers add to
// it, so the bubble appears as the first marker starts to shrink. From a delay of 0, two markers
// start at 0 and 0.12, and the next house begins at 0.24.
void HouseScript::MapFinishedTween() {
    if (get_component<MineScript>()) return;
    SpawnBubble();
    auto& tweens = world().tweens();
    for (auto& ref : markers) {
        engine::GameObject* m = ref.get();
        if (!m) continue;
        engine::Ref<engine::GameObject> marker(m);
        tweens.sequence()
            .append_interval(currentMarkerDelay)
            .append(tweens.scale(*m, 0.0f, 0.2f).set_ease(engine::Ease::InSine))
            .on_complete([marker] {
                // The marker may be gone by the time the tween ends, hence the Ref instead of a
                // raw pointer.
                if (engine::GameObject* o = marker.get()) o->world().destroy(*o);
            })
            .set_link(*m);
        currentMarkerDelay += perMarkerDelayAdd;
    }
}

void HouseScript::SpawnBubble() {
    auto& tweens = world().tweens();
    const int lvl = currentLevel();
    // On this level the house itself takes off after two seconds, in place of a bubble.
    if (lvl == kRocketLevel) {
        if (auto* rocket = get_component<RocketScript>()) rocket->Power();
        Sounds::PlayRocket();
        tweens.sequence()
            .append_interval(2)
            .append(tweens.move_y(game_object(), 10, 4).set_relative().set_ease(engine::Ease::InCirc))
            .append_interval(2.2f)
            .set_link(*this);
        return;
    }
    LVLsettings* settings = LVLsettings::Current(world());
    if (settings && settings->creepInterface) return;
    GameManager* gm = GameManager::instance;
    if (!gm) return;
    const bool creepBubble = lvl >= 34 && lvl <= 39;
    const engine::TemplateRef& t = creepBubble ? gm->bubbleCreep : gm->bubbleSmile;
    if (!t) return;
    const engine::Vec3 p = game_object().transform().position();
    engine::GameObject& bubble = world().instantiate(*t, {p.x + 0.44f, p.y - 0.2f, 0}, 0, &game_object());
    bubble.transform().set_local_scale({1, 1, 1});
    engine::SpriteRenderer* sr = bubble.get_component_in_children<engine::SpriteRenderer>(true);
    if (sr) {
        // Invisible from the start, because the bubble is created now but has to wait for its turn
        // after D.
        sr->set_alpha(0);
        if (lvl == 78) sr->sorting_layer = "overEverything";
    }
    const float d = creepBubble ? 2.2f : 1.5f;
    const float D = currentMarkerDelay;
    engine::Ref<engine::GameObject> self(&bubble);
    engine::Ref<engine::SpriteRenderer> picture(sr);
    auto show = tweens.sequence();
    // Sound and animation wait for D as well; the creep bubble's animation is restarted here,
    // since it has been running unseen since the bubble was created.
    show.append_interval(D).append_callback([self, creepBubble] {
        engine::GameObject* b = self.get();
        if (!b) return;
        if (creepBubble) {
            if (auto* a = b->get_component_in_children<engine::Animator>(true)) a->play(a->current_state(), 0, 0);
        }
        Sounds::PlayBubble();
    });
    if (sr) show.append(tweens.fade(*sr, 1, 0.3f));
    show.set_link(bubble);
    if (sr) {
        tweens.sequence().append_interval(D + d).append(tweens.fade(*sr, 0, 0.4f)).set_link(bubble);
    }
    // This chain lasts D + 0.4 + d, exactly when the fade-out above ends. For an ordinary bubble
    // with D = 0, fading starts at 1.5 and both finish at 1.9.
    tweens.sequence()
        .append_interval(D)
        .append(tweens.move_y(bubble, 0.3f, 0.4f).set_relative().set_ease(engine::Ease::OutSine))
        .append_interval(d)
        .on_complete([self] {
            if (engine::GameObject* b = self.get()) b->world().destroy(*b);
        })
        .set_link(bubble);
}

}  // namespace qx
