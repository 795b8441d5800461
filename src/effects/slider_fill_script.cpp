/*
 * `FlashSlider` tweens `mix` up to 0.6 and back to 0 over 0.8 s in all, and `write_mix` passes
 * each step to the material that `start` made for this image.
 */
#include "effects/slider_fill_script.hpp"

#include "engine/game_object.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/world.hpp"

namespace qx {

void SliderFillScript::start() {
    // An image assigned beforehand is kept; the lookup only fills an empty reference.
    if (!imageScript) imageScript = get_component<engine::Image>();
    // Its own copy, so one flash does not light every image sharing the material.
    if (engine::Image* img = imageScript.get())
        img->material = std::make_shared<engine::Material>(img->material ? *img->material : engine::Material{});
}

void SliderFillScript::write_mix(float v) {
    mix = v;
    if (engine::Image* img = imageScript.get(); img && img->material) img->material->set_float(flashMixId, v);
}

void SliderFillScript::FlashSlider() {
    engine::TweenManager& tw = world().tweens();
    auto get = [this] { return mix; };
    auto set = [this](float v) { write_mix(v); };
    auto seq = tw.sequence();
    seq.append(tw.to(get, set, 0.6f, 0.08f).set_ease(engine::Ease::OutSine));
    seq.append(tw.to(get, set, 0.0f, 0.72f).set_ease(engine::Ease::InSine));
    // The link ends the tweens with this component, whose address their callbacks hold.
    seq.set_target(this).set_link(*this);
}

}  // namespace qx
