#include "content/templates/scene_parts.hpp"

#include "engine/assets.hpp"
#include "engine/world.hpp"

namespace qx::content {

engine::SpriteRenderer& Picture(engine::GameObject& o, const std::string& sprite, const char* layer, int order) {
    auto& sr = o.add_component<engine::SpriteRenderer>();
    if (!sprite.empty()) sr.sprite = o.world().assets().sprite(sprite);
    sr.sorting_layer = layer;
    sr.sorting_order = order;
    return sr;
}

engine::Animator& Animated(engine::GameObject& o, const std::string& controller) {
    auto& a = o.add_component<engine::Animator>();
    a.controller = o.world().assets().controller(controller);
    return a;
}

}  // namespace qx::content
