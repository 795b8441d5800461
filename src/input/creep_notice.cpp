/*
 * Starts the fade sequence on every enable and places the object by the restart button in every
 * late update.
 */
#include "input/creep_notice.hpp"

#include "engine/game_object.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/ui.hpp"
#include "engine/world.hpp"
#include "flow/game_manager.hpp"

namespace qx {

void CreepNotice::on_enable() {
    // Placed at once, so that it does not start out at its old position.
    late_update();
    start_routine(ShowAndFade());
}

void CreepNotice::late_update() {
    GameManager* gm = GameManager::instance;
    engine::Button* button = gm ? gm->restartButton.get() : nullptr;
    if (!button) return;
    auto& t = game_object().transform();
    const engine::Vec3 at = button->game_object().transform().position() + aboveButton;
    t.set_position({at.x, at.y, t.position().z});
}

engine::Routine CreepNotice::Fade(float from, float to, float seconds) {
    for (float t = 0; t < seconds; t += world().time().delta_time()) {
        if (auto* sr = get_component<engine::SpriteRenderer>()) sr->color.a = from + (to - from) * (t / seconds);
        co_await engine::next_frame();
    }
    // The loop ends before reaching the target, so the exact value is set here. With seconds at 0
    // the loop and its division are skipped and this alone applies.
    if (auto* sr = get_component<engine::SpriteRenderer>()) sr->color.a = to;
}

engine::Routine CreepNotice::ShowAndFade() {
    co_await Fade(0, 1, fadeIn);
    co_await engine::wait_seconds(stay);
    co_await Fade(1, 0, fadeOut);
}

}  // namespace qx
