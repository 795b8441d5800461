/*
 * Copies the sprite's alpha to the label in late_update, and changes nothing when either one is
 * missing.
 */
#include "scenes/label_follows_sprite_alpha.hpp"

#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/ui.hpp"

namespace qx {

void LabelFollowsSpriteAlpha::late_update() {
    const engine::SpriteRenderer* s = sprite.get();
    auto* label = get_component<engine::TextLabel>();
    if (s && label) label->color.a = s->color.a;
}

}  // namespace qx
