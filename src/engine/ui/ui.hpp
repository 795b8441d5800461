// Interface components: canvas, rectangles, images, text labels, buttons, sliders and
// pointer-event triggers. Interface objects are ordinary scene objects placed by their
// transform; a UIRect gives an element its size around its pivot, in local units.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite.hpp"

namespace engine {

// The root of an interface tree; its layer and order place the whole tree among sprites.
class Canvas : public Component {
public:
    std::string sorting_layer = "GUI";
    int sorting_order = 0;
};

class UIRect : public Component {
public:
    Vec2 size{100, 100};
    Vec2 pivot{0.5f, 0.5f};
    // The element's rectangle in its own local space.
    Rect local_rect() const { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }
    // Whether a world point falls inside the (possibly scaled and rotated) rectangle.
    bool contains_world(Vec2 world_point) const;
};

// Something drawn on a canvas; the hit test considers graphics with raycast_target.
class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycast_target = true;
    // UI images share their material; copy it first to tween one image alone.
    MaterialRef material;

    Canvas* canvas() const { return game_object().get_component_in_parent<Canvas>(); }
};

class Image : public Graphic {
public:
    enum class Type { simple, filled };
    SpriteRef sprite;
    Type type = Type::simple;
    float fill_amount = 1;
    bool preserve_aspect = false;
};

// A rich-text label. The text keeps its markup (<color=#rrggbb>, <size=n>, <b>); the
// renderer lays it out.
class TextLabel : public Graphic {
public:
    enum class Align { left, center, right };
    std::string text;
    float font_size = 36;
    Align align = Align::center;
    bool rich_text = true;

    TextLabel() { raycast_target = false; }
    void set_text(std::string t) { text = std::move(t); ++version_; }
    // Re-lays the label out (after a change of language or font).
    void rebuild() { ++version_; }
    uint64_t version() const { return version_; }

private:
    uint64_t version_ = 1;
};

struct PointerEventData {
    Vec2 position;        // screen pixels
    int pointer_id = -1;  // -1 the mouse's primary button; 0, 1, ... touches
    int button = 0;
};

// Receives the pointer events of its object (and of children without a handler).
class PointerHandler : public Component {
public:
    virtual void on_pointer_down(const PointerEventData&) {}
    virtual void on_pointer_up(const PointerEventData&) {}
    virtual void on_pointer_enter(const PointerEventData&) {}
    virtual void on_pointer_exit(const PointerEventData&) {}
    virtual void on_pointer_click(const PointerEventData&) {}
};

class EventTrigger : public PointerHandler {
public:
    enum class Type { pointer_down, pointer_up, pointer_enter, pointer_exit, pointer_click };
    using Callback = std::function<void(const PointerEventData&)>;

    int add(Type type, Callback cb);
    void remove(int id);
    void fire(Type type, const PointerEventData& data);

    void on_pointer_down(const PointerEventData& d) override { fire(Type::pointer_down, d); }
    void on_pointer_up(const PointerEventData& d) override { fire(Type::pointer_up, d); }
    void on_pointer_enter(const PointerEventData& d) override { fire(Type::pointer_enter, d); }
    void on_pointer_exit(const PointerEventData& d) override { fire(Type::pointer_exit, d); }
    void on_pointer_click(const PointerEventData& d) override { fire(Type::pointer_click, d); }

private:
    struct Entry {
        int id;
        Type type;
        Callback cb;
    };
    std::vector<Entry> entries_;
    int next_id_ = 1;
};

// A clickable button. While pressed its target image shows `pressed_sprite`.
class Button : public PointerHandler {
public:
    bool interactable = true;
    Ref<Image> target_graphic;
    SpriteRef pressed_sprite;
    SpriteRef disabled_sprite;
    std::vector<std::function<void()>> on_click;

    bool pressed() const { return pressed_; }
    void click();  // as a player's click: only while interactable and enabled

    void on_pointer_down(const PointerEventData& d) override;
    void on_pointer_up(const PointerEventData& d) override;
    void on_pointer_exit(const PointerEventData& d) override;
    void on_pointer_click(const PointerEventData& d) override;

private:
    bool pressed_ = false;
};

class Slider : public Component {
public:
    float min_value = 0, max_value = 1;
    Ref<Image> fill;
    float value() const { return value_; }
    void set_value(float v);
    float normalized() const { return max_value > min_value ? (value_ - min_value) / (max_value - min_value) : 0; }

private:
    float value_ = 0;
};

}  // namespace engine
