/*
 * Removes the strawberry at the start if this level's was collected before, marks it broken once
 * timeOnLevel passes 120, and plays out its collection. KillMe begins that ending and DoneAnim
 * finishes it a second later.
 */
#include "pieces/strawberry_script.hpp"

#include "audio/sounds.hpp"
#include "engine/game_object.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/world.hpp"
#include "flow/game_manager.hpp"
#include "progress/save_control.hpp"

namespace qx {

void StrawberryScript::start() {
    GameManager* gm = GameManager::instance;
    const int lvl = gm ? gm->currentLvl : -1;
    const auto& got = SaveControl::strawberryGot;
    // Without a GameManager lvl is -1, so the range check also covers that case.
    if (lvl >= 0 && lvl < static_cast<int>(got.size()) && got[static_cast<size_t>(lvl)] > 0) {
        world().destroy(game_object());
        return;
    }
    _animator = game_object().get_component_in_children<engine::Animator>(true);
    _sr = game_object().get_component_in_children<engine::SpriteRenderer>(true);
}

void StrawberryScript::update() {
    GameManager* gm = GameManager::instance;
    if (isBroken || !gm || gm->timeOnLevel <= 120) return;
    if (engine::Animator* a = _animator.get()) a->set_bool("broken", true);
    isBroken = true;
}

void StrawberryScript::KillMe() {
    // Makes a repeated call harmless: one sound and one DoneAnim.
    if (gotMe) return;
    if (engine::SpriteRenderer* sr = _sr.get()) sr->sorting_layer = "Hooks";
    invoke("DoneAnim", 1, [this] { DoneAnim(); });
    gotMe = true;
    Sounds::PlayStrawberry();
}

void StrawberryScript::DoneAnim() {
    if (engine::SpriteRenderer* sr = _sr.get()) {
        sr->set_enabled(true);
        sr->sorting_layer = "Efects";
    }
    if (engine::Animator* a = _animator.get()) a->set_bool("got", true);
    // The delay leaves the "got" animation time to play before the object goes.
    world().destroy(game_object(), 1.7f);
}

}  // namespace qx
