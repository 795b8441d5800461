/*
 * Carries out the jump through a portal in two stages. JumpWarp at once locks restarting, plays
 * the effects, fades the music and starts covering the screen; a delayed callback then changes the
 * level and uncovers it again.
 */
#include "scenes/warp_script.hpp"

#include "audio/sounds.hpp"
#include "engine/game_object.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/world.hpp"
#include "flow/game_manager.hpp"
#include "scenes/full_screen_transition.hpp"

namespace qx {

void WarpScript::start() {
    if (!sr) sr = get_component<engine::SpriteRenderer>();
}

void WarpScript::JumpWarp() {
    if (auto* a = get_component<engine::Animator>()) a->set_bool("active", true);
    GameManager::setLockRestartFor(2);
    if (engine::ParticleSystem* p = parts.get()) p->play();
    // sr is empty until start has run or if it was never assigned, hence the second lookup.
    if (engine::SpriteRenderer* s = sr ? sr.get() : get_component<engine::SpriteRenderer>()) s->sorting_layer = "GUI";
    Sounds::PlayWarpEnter();

    // Fades from the current volumeMusic to silence in 0.2 s, writing each step back so that the
    // getter and the mixer agree.
    world()
        .tweens()
        .to([this] { return volumeMusic; },
            [this](float v) {
                volumeMusic = v;
                Sounds::VolumeMusic(v);
            },
            0.0f, 0.2f)
        .set_ease(engine::Ease::InOutSine)
        .set_link(*this);

    GameManager* gm = GameManager::instance;
    FullScreenTransition* transition = gm ? gm->get_component<FullScreenTransition>() : nullptr;
    if (transition) transition->TweenIn(1, 1.5f);
    // Held as a Ref because the transition may be gone when the delay ends; with no manager it is
    // simply empty and the jump still happens.
    engine::Ref<FullScreenTransition> cover(transition);
    // Timed by the portal, so a level left meanwhile takes the jump with it.
    invoke("JumpWarp", kJumpDelay, [this, cover] {
        GameManager::JumpWarp(warpZoneNumber);
        if (FullScreenTransition* t = cover.get()) t->TweenOut();
    });
}

}  // namespace qx
