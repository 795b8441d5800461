/*
 * Small helpers that add engine components to a menu object and hand back the one the caller may
 * want to adjust. Place makes the object, Picture or Text gives it a size and something to show,
 * and Press makes a picture clickable, so they are called in that order. Click handlers look up
 * their target when they run, not when the menu is built.
 */
#include "content/scenes/menu_widgets.hpp"

#include "audio/sounds.hpp"
#include "engine/physics2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/ui.hpp"
#include "engine/world.hpp"
#include "flow/game_manager.hpp"
#include "input/tweens.hpp"

namespace qx::content::menu {

using engine::GameObject;

namespace {
constexpr float kRefusalShake = 2 * kArtPixel;
}  // namespace

engine::SpriteRef Art(GameObject& o, const std::string& name) { return o.world().assets().sprite(name); }

GameObject& Place(GameObject& parent, const std::string& name, float x, float y, bool active) {
    GameObject& o = parent.add_child(name);
    o.transform().set_local_position({x, y, 0});
    o.set_active(active);
    return o;
}

// An empty sprite name leaves the image without a sprite, as the notice banner does, which sets
// just a colour.
engine::Image& Picture(GameObject& o, const std::string& sprite, float w, float h) {
    o.add_component<engine::UIRect>().size = {w, h};
    auto& image = o.add_component<engine::Image>();
    if (!sprite.empty()) image.sprite = Art(o, sprite);
    return image;
}

// Call Picture first: the button takes the Image already on the object as its target. A null
// `click` adds no handler, so callers such as the sound switches can push their own afterwards.
engine::Button& Press(GameObject& o, std::function<void()> click, const std::string& pressed) {
    auto& b = o.add_component<engine::Button>();
    b.target_graphic = o.get_component<engine::Image>();
    if (!pressed.empty()) b.pressed_sprite = Art(o, pressed);
    if (click) b.on_click.push_back(std::move(click));
    return b;
}

engine::TextLabel& Text(GameObject& o, const std::string& text, float size, engine::Color color, float w, float h) {
    o.add_component<engine::UIRect>().size = {w, h};
    auto& label = o.add_component<engine::TextLabel>();
    label.font_size = size;
    label.color = color;
    label.set_text(text);
    return label;
}

// The default scale of 100 cancels the canvas's 1/100, so the sprite comes out at world scale.
engine::SpriteRenderer& WorldPicture(GameObject& o, const std::string& sprite, const std::string& layer, int order,
                                     float scale) {
    o.transform().set_local_scale({scale, scale, 1});
    auto& sr = o.add_component<engine::SpriteRenderer>();
    sr.sprite = Art(o, sprite);
    sr.sorting_layer = layer;
    sr.sorting_order = order;
    return sr;
}

void RefuseWhileLocked(engine::Button& b) {
    engine::Ref<engine::Button> button(&b);
    auto& trigger = b.game_object().add_component<engine::EventTrigger>();
    trigger.add(engine::EventTrigger::Type::pointer_down, [button](const engine::PointerEventData&) {
        engine::Button* pressed = button.get();
        // Read at the press, so a button unlocked later stops refusing without being rewired.
        if (!pressed || pressed->interactable) return;
        Tweens::Shake(pressed->game_object(), kRefusalShake);
        Sounds::PlayDeny();
    });
}

void Area(GameObject& o, const std::string& tag, float w, float h, float x, float y) {
    o.set_tag(tag);
    auto& box = o.add_component<engine::BoxCollider2D>();
    box.size = {w, h};
    // The offset moves the box's centre from the object's origin; the strip passes -45, -95
    // because its origin is its top-right corner.
    box.offset = {x, y};
}

std::function<void()> OnController(std::function<void(GameManager&)> f) {
    return [f = std::move(f)] {
        // Looked up at the click; with no controller the click does nothing.
        if (GameManager* gm = GameManager::instance) f(*gm);
    };
}

}  // namespace qx::content::menu
