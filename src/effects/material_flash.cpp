/*
 * Runs the flash as a two-step tween sequence on the caller's `mix`, copying each new value into
 * the sprite's material.
 */
#include "effects/material_flash.hpp"

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/world.hpp"
#include "progress/comfort.hpp"

namespace qx {

void FlashMaterial(engine::Component& owner, engine::SpriteRenderer& body, float& mix, int colourId, int mixId,
                   engine::Color colour, float rise, float fall) {
    body.material().set_color(colourId, colour);
    engine::Ref<engine::SpriteRenderer> target(&body);
    // The tweens run on after this function returns. The sprite is looked up through a reference
    // on each write, but `mix` is held by plain address, so it must live as long as `owner`.
    float* strength = &mix;
    auto write = [target, strength, mixId] {
        if (engine::SpriteRenderer* s = target.get()) s->material().set_float(mixId, *strength);
    };
    // One factor scales both times and keeps their proportion: 2 would turn 0.06 and 0.54 into
    // 0.12 and 1.08.
    const float stretch = Comfort::FlashStretch(owner.world(), rise + fall);
    rise *= stretch;
    fall *= stretch;
    auto& tweens = owner.world().tweens();
    auto get = [strength] { return *strength; };
    auto set = [strength](float v) { *strength = v; };
    tweens.sequence()
        .append(tweens.to(get, set, 1.0f, rise).set_ease(engine::Ease::OutSine).on_update(write))
        .append(tweens.to(get, set, 0.0f, fall).set_ease(engine::Ease::InSine).on_update(write))
        .set_link(owner);
}

}  // namespace qx
