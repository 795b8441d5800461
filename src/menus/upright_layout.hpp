// Phones held upright: the menus' controls at the size a finger needs. On a view at least
// UPRIGHT_ASPECT times as tall as it is wide, each listed object takes its upright place,
// scale and size (and picture, when it has one of its own for the shape); on any other
// view, what it was built with. Upright places are laid out for a view UPRIGHT_WIDTH
// canvas units wide; the roots of the menus (`fills`) grow or shrink with the view's
// width, so that on screen a control is as wide a share of the screen's width however
// wide a view the camera shows. The menus' canvas carries it, as it is always active,
// so that a hidden panel has its shape before it slides in.
#pragma once

#include <vector>

#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"
#include "engine/render/sprite.hpp"

namespace qx {

class UprightLayout : public engine::Component {
public:
    static constexpr float UPRIGHT_ASPECT = 1.6f;
    static constexpr float UPRIGHT_WIDTH = 975;
    // A finger's size in upright places: 44.8 CSS pixels on a 390-pixel-wide phone.
    static constexpr float UPRIGHT_FINGER = 112;
    // Upright, the options panel is as wide as the view: its top stays clear of the
    // corner's menu button by this much (canvas units below the view's top).
    static constexpr float UPRIGHT_CLEAR_TOP = 130;

    struct Place {
        engine::Ref<engine::GameObject> object;
        engine::Vec2 at;                 // local position
        bool moves = true;               // false: its position is another's to set
        engine::Vec2 scale{1, 1};        // local scale, relative to the built one
        engine::Vec2 size{0, 0};         // its rectangle and its box, when not 0
        engine::Vec2 boxOffset{0, 0};    // its box's offset, with a size
        engine::SpriteRef picture{};     // its image's or sprite's picture, when set
        bool fills = false;              // a root: its scale follows the view's width
    };
    std::vector<Place> upright;

    // Whether the world's view is upright enough for the upright places.
    static bool IsUpright(engine::World& world);
    // How much the roots grow with the view's width: upright, its width over
    // UPRIGHT_WIDTH; otherwise 1.
    static float Fill(engine::World& world);
    // Puts every listed object in its place for the view's shape (a change of shape only).
    void Apply();

protected:
    void awake() override { Apply(); }
    void late_update() override { Apply(); }

private:
    struct Built {
        engine::Vec3 at, scale;
        engine::Vec2 size, boxOffset;
        engine::SpriteRef picture;
    };
    std::vector<Built> built_;
    int shape_ = -1;  // 0 wide, 1 upright
    float fill_ = 0;
};

// A panel's box (its tap-outside area) in its parent's units: from `bottom` to `top`
// around its origin.
struct PanelExtent {
    float bottom = 0, top = 0;
    static PanelExtent Of(const engine::GameObject& panel);
};

}  // namespace qx
