/*
 * Covers and uncovers the screen by animating two values of a private material copy. late_update
 * keeps a pass with that material on the current main camera, and on_disable switches it off, so
 * the component's enabled state controls the effect. TweenIn sets up the cover straight away,
 * while TweenOut only raises a flag for fixed_update, whose finished fade disables the component.
 */
#include "scenes/full_screen_transition.hpp"

#include "engine/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/full_screen_pass.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/world.hpp"

namespace qx {

void FullScreenTransition::awake() {
    // A copy, so the shared material is never changed.
    if (TransitionMaterial) usedMaterial = std::make_shared<engine::Material>(*TransitionMaterial);
}

void FullScreenTransition::ShowPass(bool on) {
    engine::Camera* cam = world().main_camera();
    if (!cam) return;
    auto* pass = cam->get_component<engine::FullScreenPass>();
    if (!pass) {
        // Switching off must not add a pass to a camera that never had one.
        if (!on) return;
        pass = &cam->game_object().add_component<engine::FullScreenPass>();
    }
    pass->material = usedMaterial;
    pass->set_enabled(on && usedMaterial);
}

void FullScreenTransition::late_update() { ShowPass(true); }

void FullScreenTransition::on_disable() { ShowPass(false); }

void FullScreenTransition::Write(int id, float v) {
    if (usedMaterial) usedMaterial->set_float(id, v);
}

void FullScreenTransition::TweenIn(float delay, float duration) {
    cutoffMix = 0;
    Write(cutoffMixId, 0);
    // An earlier uncovering ends with this value at 0, so it is put back to 1 before the next
    // cover.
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
    // Cleared first, so that one request starts one fade.
    shouldFadeOut = false;
    set_enabled(true);
    cutoffMix = 1;
    // The tween reads its start from fadeMix, so the value has to be 1 before the tween down to 0
    // is made.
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
