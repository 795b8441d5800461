/*
 * Keeps the emitter's authored flake size and writes it back each frame, multiplied by
 * `sizeMultiplier`. `TweenMovement` plays a gust as three sequences side by side, for size,
 * emission rate and simulation speed. `update` sets the speed only while `gusts` is 0, as it would
 * otherwise overwrite the running speed tween every frame.
 */
#include "effects/snow_effect_controller.hpp"

#include <cmath>

#include "engine/tween/tween_manager.hpp"
#include "engine/world.hpp"
#include "progress/comfort.hpp"

namespace qx {

using engine::Ease;

void SnowEffectController::awake() {
    snow = get_component<engine::ParticleSystem>();
    if (!snow) return;
    startEmission = currentEmission = snow->emission_rate;
    cachedSize = snow->start_size;
}

void SnowEffectController::update() {
    if (!snow) return;
    snow->start_size = {cachedSize.min * sizeMultiplier, cachedSize.max * sizeMultiplier};
    pace = Comfort::Calm(world()) ? Comfort::CALM_SNOW_PACE : 1.0f;
    if (gusts == 0) snow->simulation_speed = pace;
}

void SnowEffectController::SetSide(int x, int) {
    if (!snow) return;
    const float sign = x >= 0 ? 1.0f : -1.0f;
    // Taking the absolute value first makes repeated calls harmless: -2 becomes 2 for x = 1 and
    // stays 2 on the next call.
    snow->velocity_over_lifetime.x = std::abs(snow->velocity_over_lifetime.x) * sign;
}

void SnowEffectController::TweenMovement(float delay) {
    if (!snow) return;
    auto& tw = world().tweens();
    engine::ParticleSystem* ps = snow;

    auto size = tw.sequence();
    size.append_interval(delay);
    size.append(tw.to([this] { return sizeMultiplier; }, [this](float v) { sizeMultiplier = v; }, 1.5f, 0.5f)
                    .set_ease(Ease::InOutSine));
    size.append(tw.to([this] { return sizeMultiplier; }, [this](float v) { sizeMultiplier = v; }, 1.0f, 1.8f)
                    .set_ease(Ease::InOutSine));
    size.set_link(*this);

    const float r = ps->rate_multiplier;
    auto rate = [ps] { return ps->rate_multiplier; };
    auto set_rate = [ps](float v) { ps->rate_multiplier = v; };
    auto emission = tw.sequence();
    emission.append_interval(delay);
    // The rate climbs to ten times its value at the call, holds for half a second, then returns to
    // that value.
    emission.append(tw.to(rate, set_rate, r * 10, 0.1f).set_ease(Ease::InOutSine));
    emission.append_interval(0.5f);
    emission.append(tw.to(rate, set_rate, r, 1.5f).set_ease(Ease::InOutSine));
    // These callbacks hold the emitter's plain pointer, so the sequence is tied to the emitter;
    // the size sequence changes a member here and is tied to this component.
    emission.set_link(*ps);

    auto speed = [ps] { return ps->simulation_speed; };
    auto set_speed = [ps](float v) { ps->simulation_speed = v; };
    auto spell = tw.sequence();
    // Counted from the call, so the delay is included. A count rather than a flag lets overlapping
    // gusts hold `update` off until the last one completes.
    ++gusts;
    spell.append_interval(delay + 0.6f);
    // The pace is read at the call: 0.5 gives a peak of 6 and a return to 0.5.
    spell.append(tw.to(speed, set_speed, 12.0f * pace, 0.5f).set_ease(Ease::InOutSine));
    spell.append(tw.to(speed, set_speed, pace, 1.8f).set_ease(Ease::InOutSine));
    spell.on_complete([this] { --gusts; });
    spell.set_link(*ps);
}

}  // namespace qx
