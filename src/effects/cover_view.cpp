/*
 * Refits one scenery object to the main camera's view, once on creation and again in every late
 * update. `awake` records the authored scale and emitter values before the first fit, because fill
 * and emitter compute from them and not from their last result; otherwise repeated fits would
 * compound. `Cover` passes the view rectangle to the method for `mode`. Stretch, fill and edge
 * share `UnitSize` to turn a wanted world size into a local scale.
 */
#include "effects/cover_view.hpp"

#include <algorithm>
#include <cmath>

#include "engine/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/world.hpp"

namespace qx {

void CoverView::awake() {
    authoredScale_ = game_object().transform().local_scale();
    if (auto* ps = get_component<engine::ParticleSystem>()) {
        authoredShape_ = ps->shape_size;
        authoredRate_ = ps->emission_rate;
    }
    Cover();
}

void CoverView::Cover() {
    const engine::Camera* cam = world().main_camera();
    if (!cam) return;
    const engine::Rect view = cam->view_rect();
    if (view.width <= 0 || view.height <= 0) return;
    switch (mode) {
        case Mode::tile: Tile(view); break;
        case Mode::stretch: Stretch(view); break;
        case Mode::fill: Fill(view); break;
        case Mode::edge: Edge(view); break;
        case Mode::emitter: Emitter(view); break;
    }
}

void CoverView::Tile(engine::Rect view) {
    auto* sr = get_component<engine::SpriteRenderer>();
    if (!sr || !sr->sprite) return;
    const engine::Sprite& s = *sr->sprite;
    const engine::Vec2 tile = s.world_size();
    if (tile.x <= 0 || tile.y <= 0) return;
    // The view's corners in the object's own space, around the centre of the picture
    // drawn once.
    const engine::Transform& t = game_object().transform();
    const float z = t.position().z;
    const engine::Vec2 centre{(0.5f - s.pivot.x) * tile.x, (0.5f - s.pivot.y) * tile.y};
    float reach_x = 0, reach_y = 0;
    for (float x : {view.x, view.x + view.width})
        for (float y : {view.y, view.y + view.height}) {
            // Going through the inverse transform takes the object's scale and rotation into
            // account, so the reach is in the same units as the sprite's own size.
            const engine::Vec3 p = t.inverse_transform_point({x, y, z});
            reach_x = std::max(reach_x, std::abs(p.x - centre.x));
            reach_y = std::max(reach_y, std::abs(p.y - centre.y));
        }
    // An odd number of repeats keeps one where the picture stands when drawn once.
    const auto repeats = [](float reach, float size) { return 2 * std::ceil(reach / size - 0.5f) + 1; };
    // Half a tile on each side is covered by the middle one. With a tile 2 wide, a reach of 5
    // gives 2 * ceil(2.5 - 0.5) + 1 = 5 repeats, 10 wide; a reach of 5.1 gives 7.
    sr->tiled_size = {repeats(reach_x, tile.x) * tile.x, repeats(reach_y, tile.y) * tile.y};
}

// The world size the object has at local scale 1, or a 1 x 1 unit without a sprite. The parent's
// scale is included because it multiplies the local one: a sprite 2 wide under a parent scaled by
// 3 counts as 6, so a width of 12 needs a local scale of 2.
engine::Vec2 CoverView::UnitSize() const {
    engine::Vec2 unit{1, 1};
    if (auto* sr = get_component<engine::SpriteRenderer>(); sr && sr->sprite) unit = sr->sprite->world_size();
    if (const engine::GameObject* parent = game_object().parent()) {
        const engine::Vec3 ps = parent->transform().lossy_scale();
        unit = {unit.x * std::abs(ps.x), unit.y * std::abs(ps.y)};
    }
    return unit;
}

void CoverView::Stretch(engine::Rect view) {
    const engine::Vec2 unit = UnitSize();
    if (unit.x <= 0 || unit.y <= 0) return;
    engine::Transform& t = game_object().transform();
    const float w = std::max(minSize.x, view.width + margin.x), h = std::max(minSize.y, view.height + margin.y);
    const engine::Vec3 was = t.local_scale();
    t.set_local_scale({coverX ? w / unit.x : was.x, coverY ? h / unit.y : was.y, was.z});
}

void CoverView::Fill(engine::Rect view) {
    const engine::Vec2 unit = UnitSize();
    if (unit.x <= 0 || unit.y <= 0) return;
    // The picture's size at its authored scale, and how much more it must grow.
    const float w = unit.x * std::abs(authoredScale_.x), h = unit.y * std::abs(authoredScale_.y);
    // The larger ratio wins, so both axes are covered. A 4 x 3 picture in an 8 x 4.5 view has
    // ratios 2 and 1.5 and grows by 2, to 8 x 6.
    const float grow = std::max({1.0f, view.width / w, view.height / h});
    game_object().transform().set_local_scale(
        {authoredScale_.x * grow, authoredScale_.y * grow, authoredScale_.z});
}

void CoverView::Edge(engine::Rect view) {
    const engine::Vec2 unit = UnitSize();
    if (unit.x <= 0 || unit.y <= 0) return;
    engine::Transform& t = game_object().transform();
    const engine::Vec3 was = t.local_scale();
    t.set_local_scale({(view.width + margin.x) / unit.x, was.y, was.z});
    const float half = unit.y * std::abs(was.y) / 2;
    const engine::Vec3 p = t.position();
    // Half the band's height turns the wanted outer edge into a centre. With the view's top at 3,
    // `margin.y` 0.5 and a band 1 high, y is 3, and a sprite pivoted at its middle reaches 3.5.
    const float y = top ? view.y + view.height + margin.y - half : view.y - margin.y + half;
    t.set_position({view.x + view.width / 2, y, p.z});
}

void CoverView::Emitter(engine::Rect view) {
    auto* ps = get_component<engine::ParticleSystem>();
    if (!ps) return;
    const float w = std::max(authoredShape_.x, view.width + margin.x);
    const float h = std::max(authoredShape_.y, view.height + margin.y);
    ps->shape_size = {w, h};
    const float authoredArea = authoredShape_.x * authoredShape_.y;
    // The rate follows the area: 20 a second authored for 10 x 5 becomes 40 for 20 x 5. An
    // authored area of 0 leaves the rate alone and avoids the division.
    if (authoredArea > 0) ps->emission_rate = authoredRate_ * w * h / authoredArea;
    engine::Transform& t = game_object().transform();
    const engine::Vec3 p = t.position();
    // `h` already includes the margin, so centring at half of it above the view's bottom puts all
    // the extra height over the top.
    t.set_position({view.x + view.width / 2, view.y + h / 2, p.z});
}

}  // namespace qx
