/*
 * Counts `timeToMove` down in `update` and calls `MoveFlare` when it runs out. `start` chooses
 * what flashes: a sprite renderer found on the object or above it comes first, an image otherwise,
 * and either gets a material of its own. `MoveFlare` chains the slide, the jump back and the flash
 * in one sequence. The flash fades the `flash` image if there is one in image mode; otherwise it
 * drives `mix`, which `write_mix` copies to the material.
 */
#include "effects/flare_script.hpp"

#include "engine/game_object.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/world.hpp"

namespace qx {

void FlareScript::awake() { cachedPosition = game_object().transform().local_position(); }

// A flare cut off midway would leave the object displaced, and `MoveFlare` takes its starting
// height from the current position, so the tweens are stopped before the cached position is
// restored.
void FlareScript::on_enable() {
    repeatTimer = 0;
    world().tweens().kill_target(this);
    game_object().transform().set_local_position(cachedPosition);
}

void FlareScript::start() {
    timeToMove = timeBetween;
    if (auto* sprite = game_object().get_component_in_parent<engine::SpriteRenderer>()) {
        isImage = false;
        sprite->material();  // the renderer's own copy, so only this sprite flashes
        targetMaterial = sprite->shared_material();
        return;
    }
    if (auto* image = game_object().get_component_in_parent<engine::Image>()) {
        image->material = std::make_shared<engine::Material>(image->material ? *image->material : engine::Material{});
        isImage = true;
        targetMaterial = image->material;
        if (engine::Image* f = flash.get()) world().tweens().fade(*f, 0, 0.00001f);
    }
}

void FlareScript::update() {
    if (!isEnabled) return;
    // The countdown runs at 0.9 of game time, so a `timeBetween` of 1 gives a beat of about 1.11
    // s.
    timeToMove -= 0.9f * world().time().delta_time();
    if (timeToMove < 0) {
        repeatTimer += 1;
        timeToMove = timeBetween;
        if (repeatTimer <= 14) MoveFlare();
    }
}

void FlareScript::write_mix(float v) {
    mix = v;
    if (targetMaterial) targetMaterial->set_float(flashMixId, v);
}

void FlareScript::MoveFlare() {
    engine::TweenManager& tw = world().tweens();
    engine::GameObject& me = game_object();
    const float y0 = me.transform().local_position().y;
    auto seq = tw.sequence();
    seq.append(tw.move_local_y(me, y0 + moveYBy, moveTime).set_ease(engine::Ease::InCubic));
    seq.append(tw.move_local_y(me, y0, 0.001f));
    engine::Image* f = flash.get();
    if (isImage && f) {
        seq.append(tw.fade(*f, 1, 0.06f).set_ease(engine::Ease::OutSine));
        seq.append(tw.fade(*f, 0, 0.54f).set_ease(engine::Ease::InSine));
    } else {
        auto get = [this] { return mix; };
        auto set = [this](float v) { write_mix(v); };
        seq.append(tw.to(get, set, 1.0f, 0.06f).set_ease(engine::Ease::OutSine));
        seq.append(tw.to(get, set, 0.0f, 0.54f).set_ease(engine::Ease::InSine));
    }
    seq.set_target(this).set_link(*this);
}

}  // namespace qx
