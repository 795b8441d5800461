/*
 * Holds the state of the build button: the tower on offer, whether the lid is on, and how far a
 * press has got. Pointer events enter through PickTower and PlaceTower, which pass the tower to
 * the spawner, while update ends a touch release once its grace is over. `drag` means pressed and
 * `drop` means lifted but still in grace; no step here leaves both set. Both lid flashes animate
 * the same `mix`.
 */
#include "input/event_trigger_proxy.hpp"

#include "audio/sounds.hpp"
#include "effects/flare_script.hpp"
#include "engine/debug.hpp"
#include "engine/game_object.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/text_format.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/ui/ui.hpp"
#include "engine/world.hpp"
#include "flow/game_manager.hpp"
#include "input/input_utils.hpp"
#include "input/tower_spawner_pro.hpp"
#include "input/tweens.hpp"
#include "progress/comfort.hpp"

namespace qx {

using engine::Ease;
using engine::GameObject;

namespace {

// Reads the picture from the prototype's child named Body. An empty prefab, no such child or no
// renderer on it gives null.
engine::SpriteRef BodySprite(engine::World& world, const engine::TemplateRef& prefab) {
    if (!prefab) return nullptr;
    GameObject* body = world.prototype(*prefab).find_child("Body");
    auto* sr = body ? body->get_component<engine::SpriteRenderer>() : nullptr;
    return sr ? sr->sprite : nullptr;
}

constexpr float kGrace = 0.2f;        // seconds a lifted finger may come back
constexpr float kGraceReach = 0.5f;   // how near the lift point it must come back
constexpr float kRefusalShake = 8;    // canvas units: a pixel and a half of the button's art

}  // namespace

// The set-up runs when the button is created rather than before its first frame: level
// preparation, which restarts the button, runs between the two, and its fresh state
// (the first wiggle due at once) must be what the level starts with.
void EventTriggerProxy::awake() {
    flashMixId = engine::Material::property_id("_FlashMix");
    for (const auto& child : game_object().children()) {
        if (child->state() == GameObject::State::destroyed) continue;
        if (auto* flare = child->get_component_in_children<FlareScript>(true)) {
            flareObject = &flare->game_object();
            break;
        }
    }
    // Without a Restart the first wiggle waits this whole interval; Restart sets the timer to 0
    // instead.
    timeToShakeLeft = timeToShake;
    TowerSpawnerPro* spawner = GameManager::instance ? GameManager::instance->towerspawner.get() : nullptr;
    if (!spawner) spawner = world().find_object_of_type<TowerSpawnerPro>();
    towerSpawnerPro = spawner;
    if (!spawner) engine::Debug::LogError("TowerSpawnerPro missing!");
    if (!towerImage) engine::Debug::LogError("Image missing!");
    if (!gateSpriteFilled) engine::Debug::LogError("Gate filled missing!");
    // The lid's home, recorded before any flight moves it: Unlock measures its path from here and
    // Lock puts the lid back here.
    if (engine::SpriteRenderer* lid = gateSpriteFilled.get()) gateSpritePos = lid->game_object().transform().position();
    if (auto* trigger = get_component<engine::EventTrigger>()) {
        trigger->add(engine::EventTrigger::Type::pointer_down, [this](const engine::PointerEventData& d) { PickTower(d); });
        trigger->add(engine::EventTrigger::Type::pointer_up, [this](const engine::PointerEventData& d) { PlaceTower(d); });
    }
}

engine::Button* EventTriggerProxy::ButtonComponent() const { return get_component<engine::Button>(); }

// Keeps `mix` in step with the material, since the flash tweens read `mix` back as their current
// value.
void EventTriggerProxy::WriteLidMix(float v) {
    mix = v;
    if (engine::SpriteRenderer* lid = gateSpriteFilled.get()) lid->material().set_float(flashMixId, v);
}

// Reads towerPrefab when it runs, so after a flash it shows the tower on offer at that moment.
void EventTriggerProxy::ShowPicture() {
    if (engine::Image* image = towerImage.get()) {
        image->sprite = BodySprite(world(), towerPrefab);
        image->set_enabled(true);
    }
    if (engine::Button* b = ButtonComponent()) b->set_enabled(true);
}

// ---- offer, open, close ------------------------------------------------------------

void EventTriggerProxy::SetTowerPrefab(const engine::TemplateRef& prefab, int orderId, bool flash) {
    // Stored before any animation, so a press that gets through during the flash already takes the
    // new tower.
    towerPrefab = prefab;
    towerOrderId = orderId;
    engine::Debug::Log("Next tower " + std::to_string(orderId));
    // Nothing on offer: the picture goes, the lid is drawn, and the disabled button makes
    // PickTower refuse. `locked` keeps its value.
    if (!prefab) {
        if (engine::Image* image = towerImage.get()) image->set_enabled(false);
        if (engine::Button* b = ButtonComponent()) b->set_enabled(false);
        if (engine::SpriteRenderer* lid = gateSpriteFilled.get()) lid->set_enabled(true);
        return;
    }
    if (!flash) {
        ShowPicture();
        return;
    }
    auto& tweens = world().tweens();
    auto get = [this] { return mix; };
    auto set = [this](float v) { WriteLidMix(v); };
    // 0.2 is the whole flash, 0.02 up plus 0.18 down. One factor scales both parts and keeps their
    // proportion: a stretch of 2 gives 0.04 and 0.36 seconds.
    const float stretch = Comfort::FlashStretch(world(), 0.2f);
    tweens.sequence()
        .set_id("Flash")
        .append(tweens.to(get, set, 1.0f, 0.02f * stretch).set_ease(Ease::OutSine).on_complete([this] {
            // The picture changes at the peak of the flash, when `mix` has reached 1.
            ShowPicture();
            if (engine::SpriteRenderer* lid = gateSpriteFilled.get()) lid->set_enabled(true);
        }))
        .append(tweens.to(get, set, 0.0f, 0.18f * stretch).set_ease(Ease::InSine))
        .set_link(*this);
}

// Returns early when there is no tower or the lid is already off, so a repeated call does not
// start the flight again. `locked` clears before the animation, so a press counts while the lid is
// still flying.
void EventTriggerProxy::Unlock(bool instant) {
    if (!towerPrefab || !locked) return;
    engine::Debug::Log("Unlock");
    locked = false;
    engine::SpriteRenderer* lid = gateSpriteFilled.get();
    auto& tweens = world().tweens();
    if (instant) {
        // The lid turns transparent but stays enabled and in place; Lock brings its alpha back.
        if (lid) tweens.fade(*lid, 0, 0);
        return;
    }
    // No cover sound in the first 0.7 seconds of a level.
    if (GameManager::instance && GameManager::instance->timeOnLevel > 0.7f) Sounds::PlayCover();
    auto get = [this] { return mix; };
    auto set = [this](float v) { WriteLidMix(v); };
    const float stretch = Comfort::FlashStretch(world(), 0.2f);
    tweens.sequence()
        .set_id("PokrywaFlash")
        .append(tweens.to(get, set, 1.0f, 0.02f * stretch).set_ease(Ease::OutSine))
        .append(tweens.to(get, set, 0.0f, 0.18f * stretch).set_ease(Ease::InSine))
        .set_link(*this);
    if (!lid) return;
    GameObject& o = lid->game_object();
    // The two vertical moves are appended because they share y: 0.15 seconds up by 0.5, then 0.8
    // seconds down to 5 below home. The turn, the sideways drift and the fade are inserted at 0
    // and run alongside. The fade ends at 0.5 seconds, during the fall, so the lid is invisible
    // before its path ends.
    tweens.sequence()
        .set_id("PokrywaMove")
        .set_delay(0.2f)
        .append(tweens.move_y(o, gateSpritePos.y + 0.5f, 0.15f).set_ease(Ease::OutSine))
        .append(tweens.move_y(o, gateSpritePos.y - 5, 0.8f).set_ease(Ease::InSine))
        .insert(0, tweens.rotate(o, -25, 0.5f).set_ease(Ease::InOutSine))
        .insert(0, tweens.move_x(o, gateSpritePos.x + 1.5f, 1.5f).set_ease(Ease::OutSine))
        .insert(0, tweens.fade(*lid, 0, 0.5f).set_ease(Ease::InQuint))
        .set_link(*this);
}

// Sets the flag before looking for the lid, so the lock holds even without a lid to show. Like
// Unlock, it needs a tower on offer.
void EventTriggerProxy::Lock() {
    if (!towerPrefab || locked) return;
    locked = true;
    engine::SpriteRenderer* lid = gateSpriteFilled.get();
    auto& tweens = world().tweens();
    // The flight must stop before the pose is restored, or its tweens would go on overwriting
    // position, rotation and alpha.
    tweens.kill("PokrywaFlash");
    tweens.kill("PokrywaMove");
    if (!lid) return;
    GameObject& o = lid->game_object();
    lid->set_enabled(true);
    // Restores the full scale before it is read back below. A squeeze cut off midway would
    // otherwise pass its distorted scale on as the base of the next one.
    o.transform().set_local_scale({100, 100, 100});
    // Tweens can be bound to the object, its material or its renderer, so each of the three is
    // cleared.
    tweens.kill_target(&o);
    tweens.kill_target(&lid->material());
    tweens.kill_target(lid);
    o.transform().set_position(gateSpritePos);
    o.transform().set_rotation(0);
    lid->set_alpha(1);
    const engine::Vec3 s = o.transform().local_scale();
    Tweens::Squeeze(o, 1, 0.5f, s.x, s.y);
}

// Undoes the hiding and disabling that PickTower does when a tower leaves the button.
void EventTriggerProxy::ReturnTower() {
    if (engine::Image* image = towerImage.get()) image->set_enabled(true);
    if (engine::Button* b = ButtonComponent()) b->set_enabled(true);
}

// The picture and button come back even when Lock returns early.
void EventTriggerProxy::Reset() {
    ReturnTower();
    Lock();
}

// Resets fields and leaves renderers and tweens alone. `locked` is written directly because Lock
// does nothing once towerPrefab is empty.
void EventTriggerProxy::Restart() {
    towerOrderId = 0;
    towerPrefab = nullptr;
    timeToShakeLeft = 0;
    mix = 0;
    drag = drop = false;
    dropPos = {0, 0, 0};
    dropTime = 0;
    locked = true;
    // Ten wiggles from here. At the default 2.8 seconds apart, the tenth comes about 25 seconds of
    // waiting after the first.
    repeatToDisable = 10;
}

void EventTriggerProxy::ShowFlare(bool show) {
    GameObject* flare = flareObject.get();
    // update calls this each frame, so the state is set only when it changes.
    if (flare && flare->active_self() != show) flare->set_active(show);
}

// ---- the gesture -------------------------------------------------------------------

// A press that takes no tower shakes the button and sounds the refusal: the press was seen.
void EventTriggerProxy::Refuse() {
    Tweens::Shake(game_object(), kRefusalShake);
    Sounds::PlayDeny();
}

// The tower held by tap has to be checked first: the button is disabled while that tower is out,
// and the later check would refuse the very tap that sends it back.
void EventTriggerProxy::PickTower(const engine::PointerEventData&) {
    // Placing by tap: a second tap on the button sends the tower in hand back.
    if (TowerSpawnerPro* spawner = towerSpawnerPro.get(); spawner && spawner->tapHold) {
        spawner->ReturnTower();
        return;
    }
    if (locked) {
        engine::Debug::Log("Cant pick tower, locked");
        Refuse();
        return;
    }
    engine::Button* b = ButtonComponent();
    if (b && !b->enabled()) {
        engine::Debug::Log("Cant pick tower, button not enabled");
        Refuse();
        return;
    }
    // A press during the grace period resumes the same drag without asking the spawner again. At
    // 0.3 from the lift point it resumes; at 0.5 or more it is ignored, and update settles the
    // drop.
    if (drop) {
        const float d = engine::Vec3::distance(dropPos, InputUtils::WorldMousePosition(world()));
        engine::Debug::Log("dst = " + engine::to_text(d));
        if (d < kGraceReach) {
            dropTime = 0;
            drag = true;
            drop = false;
        }
        return;
    }
    if (drag) return;
    drag = true;
    GameManager* gm = GameManager::instance;
    if (gm && (gm->restartButtonLockTimer > 0 || gm->buildTowerButtonLockTime > 0)) {
        engine::Debug::Log("naciskasz a wieze zakolejkowane wracaja");
        Refuse();
        return;
    }
    engine::Debug::Log("picked  tower " + (towerPrefab ? towerPrefab->name() : std::string("null")));
    if (TowerSpawnerPro* spawner = towerSpawnerPro.get(); spawner && towerPrefab) {
        // A tap takes the tower and holds it (not the keys: they hold theirs themselves).
        const bool byTap = Comfort::PlaceByTap(world()) && !spawner->keyAim;
        spawner->PickTower(this, towerPrefab, towerOrderId);
        // Holds by tap only when the spawner really made a tower and is not moving it by itself.
        // `drag` clears because tapHold now decides what the next press and release do.
        if (byTap && spawner->draggedTowerInstance && !spawner->autoMove) {
            spawner->tapHold = spawner->keyAim = true;
            drag = false;
        }
        if (b) b->set_enabled(false);
    }
    // With the picture hidden, update also stops the wiggle and the flare.
    if (engine::Image* image = towerImage.get()) image->set_enabled(false);
}

// A release has three ways to go: to the spawner's tap path, straight to placing when not on
// mobile, or into the grace period, which update then ends.
void EventTriggerProxy::PlaceTower(const engine::PointerEventData& data) {
    // Placing by tap: the end of the tap that took the tower keeps it in hand; a release
    // over the board ends a drag there, as without placing by tap.
    if (TowerSpawnerPro* spawner = towerSpawnerPro.get(); spawner && spawner->tapHold) {
        spawner->DropByTapAt(InputUtils::WorldPosition(world(), data.position));
        return;
    }
    if (!drag) {
        engine::Debug::Log("No draging but got drop?");
        return;
    }
    if (!GameManager::IS_MOBILE) {
        PlaceTower();
        return;
    }
    drag = false;
    drop = true;
    dropPos = InputUtils::WorldMousePosition(world());
}

// The gesture is cleared before the spawner is called, so no drag or grace is left over whatever
// it does with the tower.
void EventTriggerProxy::PlaceTower() {
    drag = drop = false;
    dropTime = 0;
    if (TowerSpawnerPro* spawner = towerSpawnerPro.get(); spawner && towerPrefab) spawner->PlaceTower(this, towerPrefab);
}

// Looks at the first touch alone; one in any phase but began, moved or stationary counts as
// lifted.
bool EventTriggerProxy::IsTouching() const {
    if (!GameManager::IS_MOBILE) return false;
    const auto& touches = world().input().touches();
    if (touches.empty()) return false;
    const engine::TouchPhase p = touches.front().phase;
    return p == engine::TouchPhase::began || p == engine::TouchPhase::moved || p == engine::TouchPhase::stationary;
}

// `at` is written only when the result is true.
bool EventTriggerProxy::FingerPosition(engine::Vec3& at) const {
    if (!IsTouching()) return false;
    at = InputUtils::WorldTouchPosition(world(), world().input().touches().front());
    return true;
}

// ---- each frame --------------------------------------------------------------------

void EventTriggerProxy::update() {
    const float dt = world().time().delta_time();
    engine::Image* image = towerImage.get();
    // The wiggle timer runs only while this holds; otherwise it keeps its remaining time.
    const bool remind = !locked && image && image->enabled() && repeatToDisable > 0;
    if (remind) {
        timeToShakeLeft -= dt;
        if (timeToShakeLeft <= 0) {
            --repeatToDisable;
            timeToShakeLeft = timeToShake;
            GameObject& picture = image->game_object();
            // Straightens the picture first, so that the punch swings around the upright position
            // and not around a leftover tilt.
            picture.transform().set_local_rotation(0);
            world().tweens().punch_rotation(picture, {0, 0, 13}, 1, 4, 0.5f);
        }
    }
    ShowFlare(remind);

    if (!GameManager::IS_MOBILE) return;
    engine::Vec3 finger;
    if (drop) {
        // The grace period waits for the player's finger, in the player's time.
        dropTime += world().time().unscaled_delta_time();
        // Within the grace, no finger means wait and a finger nearby resumes the drag. A finger
        // farther off falls through and places at once: 0.3 away resumes, 0.8 away places without
        // waiting out the 0.2 seconds.
        if (dropTime < kGrace) {
            if (!FingerPosition(finger)) return;
            if (engine::Vec3::distance(finger, dropPos) < kGraceReach) {
                dropTime = 0;
                drag = true;
                drop = false;
                return;
            }
        }
        PlaceTower();
    } else if (drag && !IsTouching()) {
        // Also covers a touch that ends without its release reaching the button: the same grace
        // period starts from here.
        drag = false;
        drop = true;
        dropPos = InputUtils::WorldMousePosition(world());
    }
}

}  // namespace qx
