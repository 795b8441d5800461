#include "scenes/full_screen_transition.hpp"

#include "engine/tween/tween_manager.hpp"
#include "engine/world.hpp"

namespace qx {

void FullScreenTransition::awake() {
    // A copy, so the shared material is never changed.
    if (TransitionMaterial) usedMaterial = std::make_shared<engine::Material>(*TransitionMaterial);
}

void FullScreenTransition::Write(int id, float v) {
    if (usedMaterial) usedMaterial->set_float(id, v);
}

void FullScreenTransition::TweenIn(float delay, float duration) {
    cutoffMix = 0;
    Write(cutoffMixId, 0);
    Write(fadeMixId, 1);
    set_enabled(true);
    auto& tweens = world().tweens();
    tweens.sequence()
        .set_delay(delay)
        .append(tweens.to([this] { return cutoffMix; },
                          [this](float v) {
                              cutoffMix = v;
                              Write(cutoffMixId, v);
                          },
                          1.0f, duration)
                    .set_ease(engine::Ease::InOutSine))
        .set_link(*this);
}

void FullScreenTransition::TweenOut() { shouldFadeOut = true; }

void FullScreenTransition::fixed_update() {
    if (!shouldFadeOut) return;
    shouldFadeOut = false;
    set_enabled(true);
    cutoffMix = 1;
    fadeMix = 1;
    world()
        .tweens()
        .to([this] { return fadeMix; },
            [this](float v) {
                fadeMix = v;
                Write(fadeMixId, v);
            },
            0.0f, 1.0f)
        .set_ease(engine::Ease::InCubic)
        .on_complete([this] { set_enabled(false); })
        .set_link(*this);
}

}  // namespace qx
