// Draws a sprite at its object's transform: colour, alpha, sorting layer, draw order
// and a material. Reading material() gives the renderer its own copy of the shared
// material on first use, so tweening one renderer's flash does not light the others.
#pragma once

#include <string>

#include "engine/component.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite.hpp"

namespace engine {

class SpriteRenderer : public Component {
public:
    SpriteRef sprite;
    Color color = Color::white();
    bool flip_x = false, flip_y = false;
    std::string sorting_layer = "Default";
    int sorting_order = 0;
    // Tiled drawing: the picture repeats to fill this size (units of the object's local
    // space), centred on where it is drawn once, the outermost repeats cut to the size.
    // 0 x 0 draws it once.
    Vec2 tiled_size{0, 0};

    void set_shared_material(MaterialRef m) { shared_ = std::move(m); own_.reset(); }
    const MaterialRef& shared_material() const { return own_ ? own_ : shared_; }
    Material& material();

    void set_alpha(float a) { color.a = a; }

private:
    MaterialRef shared_;
    MaterialRef own_;
};

inline Material& SpriteRenderer::material() {
    if (!own_) own_ = std::make_shared<Material>(shared_ ? *shared_ : Material{});
    return *own_;
}

}  // namespace engine
