/*
 * Helpers that add one component to an object and set it up, finding sprites and controllers by
 * name in the assets of the object's world.
 */
#include "content/templates/scene_parts.hpp"

#include "effects/cover_view.hpp"
#include "engine/assets.hpp"
#include "engine/world.hpp"

namespace qx::content {

engine::SpriteRenderer& Picture(engine::GameObject& o, const std::string& sprite, const char* layer, int order) {
    auto& sr = o.add_component<engine::SpriteRenderer>();
    // With an empty name the sprite stays as the new renderer has it, which suits objects whose
    // animator supplies the picture.
    if (!sprite.empty()) sr.sprite = o.world().assets().sprite(sprite);
    sr.sorting_layer = layer;
    sr.sorting_order = order;
    return sr;
}

void CoverStretch(engine::GameObject& o, engine::Vec2 margin, engine::Vec2 minSize) {
    auto& cover = o.add_component<CoverView>();
    cover.mode = CoverView::Mode::stretch;
    cover.margin = margin;
    cover.minSize = minSize;
}

engine::Animator& Animated(engine::GameObject& o, const std::string& controller) {
    auto& a = o.add_component<engine::Animator>();
    a.controller = o.world().assets().controller(controller);
    return a;
}

}  // namespace qx::content
