#include "effects/flare_script.hpp"

#include "engine/game_object.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/ui/ui.hpp"
#include "engine/world.hpp"

namespace qx {

using engine::Ease;

void FlareScript::awake() { cachedPosition = game_object().transform().local_position(); }

void FlareScript::on_enable() {
    repeatTimer = 0;
    world().tweens().kill_target(this);
    game_object().transform().set_local_position(cachedPosition);
}

void FlareScript::start() {
    timeToMove = timeBetween;
    if (auto* sprite = game_object().get_component_in_parent<engine::SpriteRenderer>()) {
        isImage = false;
        sprite->material();
        targetMaterial = sprite->shared_material();
        return;
    }
    if (auto* image = game_object().get_component_in_parent<engine::Image>()) {
        // The copy keeps this flash off every other image that shares the material.
        image->material = std::make_shared<engine::Material>(image->material ? *image->material : engine::Material{});
        isImage = true;
        targetMaterial = image->material;
        if (engine::Image* f = flash.get()) world().tweens().fade(*f, 0, 0.00001f);
    }
}

void FlareScript::update() {
    if (!isEnabled) return;
    timeToMove -= 0.9f * world().time().delta_time();
    if (timeToMove >= 0) return;
    ++repeatTimer;
    timeToMove = timeBetween;
    if (repeatTimer <= 14) MoveFlare();
}

void FlareScript::MoveFlare() {
    auto& tweens = world().tweens();
    engine::GameObject& self = game_object();
    const float y0 = self.transform().local_position().y;
    auto seq = tweens.sequence();
    seq.set_target(this).set_link(*this);
    seq.append(tweens.move_local_y(self, y0 + moveYBy, moveTime).set_ease(Ease::InCubic));
    seq.append(tweens.move_local_y(self, y0, 0.001f));
    if (engine::Image* f = flash.get(); isImage && f) {
        seq.append(tweens.fade(*f, 1, 0.06f).set_ease(Ease::OutSine));
        seq.append(tweens.fade(*f, 0, 0.54f).set_ease(Ease::InSine));
        return;
    }
    engine::MaterialRef material = targetMaterial;
    const int id = flashMixId;
    auto write = [this, material, id](float v) {
        mix = v;
        if (material) material->set_float(id, v);
    };
    seq.append(tweens.to([this] { return mix; }, write, 1.0f, 0.06f).set_ease(Ease::OutSine));
    seq.append(tweens.to([this] { return mix; }, write, 0.0f, 0.54f).set_ease(Ease::InSine));
}

}  // namespace qx
