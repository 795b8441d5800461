/*
 * Plays a timed ending and then lets a tap load the next level. Delayed calls chain the steps:
 * start removes the main camera, changeText follows half a second later, and ShowPaintedLVL comes
 * 5.5 seconds after that. Taps are handled by update, which runs apart from this chain.
 */
#include "scenes/fake_end_script.hpp"

#include <string>

#include "audio/sounds.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/debug.hpp"
#include "engine/game_object.hpp"
#include "engine/physics2d.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/world.hpp"
#include "flow/game_manager.hpp"
#include "input/input_utils.hpp"

namespace qx {

void FakeEndScript::start() {
    if (engine::GameObject* camera = world().find("Main Camera")) {
        engine::Debug::Log("Nuking root");
        world().destroy(*camera);
    }
    invoke("changeText", 0.5f, [this] { changeText(); });
}

void FakeEndScript::changeText() {
    engine::Debug::Log("Showing end text");
    if (Sounds::IsSoundOn()) {
        if (engine::AudioSource* s = finalWin.get()) s->play();
    }
    if (engine::SpriteRenderer* bg = endbg.get()) world().tweens().fade(*bg, 0, 2).set_link(*this);
    if (engine::Animator* a = star.get(); a && a->controller) {
        // An animator that reports no current state yet is given its controller's default one, so
        // that play has a state name to start from the beginning.
        const std::string state = a->current_state().empty() ? a->controller->default_state : a->current_state();
        a->play(state, -1, 0);
    }
    invoke("ShowPaintedLVL", 5.5f, [this] { ShowPaintedLVL(); });
}

void FakeEndScript::ShowPaintedLVL() {
    if (Sounds::IsSoundOn()) {
        if (engine::AudioSource* s = light.get()) s->play();
    }
    engine::Debug::Log("Going to painted lvl");
    if (engine::GameObject* o = starandbg.get()) o->set_active(false);
}

void FakeEndScript::update() {
    if (!world().input().button_down(0)) return;
    const engine::Vec3 at = InputUtils::WorldMousePosition(world());
    // The first live collider in the list decides the tap: if it is not the tower, the tap is used
    // up and a tower later in the list is not reached.
    for (engine::Collider2D* hit : world().overlap_point_all({at.x, at.y})) {
        if (!hit) continue;
        if (hit->game_object().compare_tag("TapTower")) {
            GoNext();
            return;
        }
        return;
    }
}

void FakeEndScript::GoNext() {
    GameManager* gm = GameManager::instance;
    if (!gm) return;
    // The number goes up before the name is built: from level 6 this loads "LVL7", and the manager
    // already holds 7.
    ++gm->currentLvl;
    world().scenes().load("LVL" + std::to_string(gm->currentLvl));
}

}  // namespace qx
