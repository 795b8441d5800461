/*
 * Fades a full-screen sprite in or out over two seconds, after a delay. Both directions set the
 * colour outright first, so the screen holds its starting alpha through the delay whatever an
 * earlier fade left behind.
 */
#include "scenes/full_screen_tint_script.hpp"

#include "engine/game_object.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/world.hpp"

namespace qx {

engine::SpriteRenderer* FullScreenTintScript::Sprite() const {
    return game_object().get_component_in_children<engine::SpriteRenderer>(true);
}

void FullScreenTintScript::fadeIn(float delay) {
    engine::SpriteRenderer* sr = Sprite();
    if (!sr) return;
    sr->color = {1, 1, 1, 0};
    world().tweens().fade(*sr, 1, 2).set_delay(delay).set_ease(engine::Ease::InSine);
}

void FullScreenTintScript::fadeOut(float delay) {
    engine::SpriteRenderer* sr = Sprite();
    if (!sr) return;
    sr->color = {1, 1, 1, 1};
    // The callback holds a reference that can go empty, so an object already destroyed by then is
    // left alone.
    engine::Ref<engine::GameObject> self(&game_object());
    world().tweens().fade(*sr, 0, 2).set_delay(delay).set_ease(engine::Ease::OutSine).on_complete([self] {
        if (engine::GameObject* o = self.get()) o->world().destroy(*o);
    });
}

}  // namespace qx
