/*
 * Switches the listed menu objects between their built layout and their upright one as the main
 * camera's view changes. Apply first records how each object was built, then works out the view's
 * shape and fill and rewrites the objects only when either differs from the last pass. Every value
 * is derived from the built record, not from the object's present state, so repeated switches do
 * not add up.
 */
#include "menus/upright_layout.hpp"

#include "engine/physics2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/ui.hpp"
#include "engine/world.hpp"

namespace qx {

namespace {

engine::SpriteRef PictureOf(engine::GameObject& o) {
    if (auto* image = o.get_component<engine::Image>()) return image->sprite;
    if (auto* sr = o.get_component<engine::SpriteRenderer>()) return sr->sprite;
    return nullptr;
}

void SetPicture(engine::GameObject& o, const engine::SpriteRef& picture) {
    if (auto* image = o.get_component<engine::Image>()) image->sprite = picture;
    if (auto* sr = o.get_component<engine::SpriteRenderer>()) sr->sprite = picture;
}

}  // namespace

bool UprightLayout::IsUpright(engine::World& world) {
    const engine::Camera* cam = world.main_camera();
    if (!cam) return false;
    const engine::Rect view = cam->view_rect();
    return view.width > 0 && view.height >= UPRIGHT_ASPECT * view.width;
}

float UprightLayout::Fill(engine::World& world) {
    if (!IsUpright(world)) return 1;
    // A view 9.75 world units wide is 975 canvas units and gives 1; one 19.5 wide gives 2.
    return world.main_camera()->view_rect().width * 100 / UPRIGHT_WIDTH;  // world units to canvas units
}

void UprightLayout::Apply() {
    // The record is taken once, before anything is changed. An entry without an object still adds
    // an empty record, because the loop below pairs `upright` and `built_` by index; the list must
    // keep its order and length from here on.
    if (built_.empty()) {
        for (const Place& p : upright) {
            Built b;
            if (engine::GameObject* o = p.object.get()) {
                b.at = o->transform().local_position();
                b.scale = o->transform().local_scale();
                if (auto* r = o->get_component<engine::UIRect>()) b.size = r->size;
                if (auto* box = o->get_component<engine::BoxCollider2D>()) {
                    if (b.size.x == 0) b.size = box->size;
                    b.boxOffset = box->offset;
                }
                b.picture = PictureOf(*o);
            }
            built_.push_back(b);
        }
    }
    const int shape = IsUpright(world()) ? 1 : 0;
    const float fill = Fill(world());
    // The starting shape of -1 matches neither shape, so the first call gets through. Upright, a
    // change in the view's width alters the fill and also passes.
    if (shape == shape_ && fill == fill_) return;
    shape_ = shape;
    fill_ = fill;
    for (size_t i = 0; i < upright.size(); ++i) {
        const Place& p = upright[i];
        const Built& b = built_[i];
        engine::GameObject* o = p.object.get();
        if (!o) continue;
        const bool up = shape == 1;
        if (p.moves) {
            const engine::Vec2 at = up ? p.at : engine::Vec2{b.at.x, b.at.y};
            o->transform().set_local_position({at.x, at.y, b.at.z});
        }
        const float grow = p.fills ? fill : 1;
        // A built scale of 0.5 with a relative scale of 2 and a fill of 1.2 gives 1.2; depth is
        // left as built.
        o->transform().set_local_scale(
            up ? engine::Vec3{b.scale.x * p.scale.x * grow, b.scale.y * p.scale.y * grow, b.scale.z} : b.scale);
        const bool sized = p.size.x != 0;
        const engine::Vec2 size = up && sized ? p.size : b.size;
        const engine::Vec2 offset = up && sized ? p.boxOffset : b.boxOffset;
        if (auto* r = o->get_component<engine::UIRect>(); r && sized) r->size = size;
        if (auto* box = o->get_component<engine::BoxCollider2D>(); box && sized) {
            box->size = size;
            box->offset = offset;
        }
        if (p.picture) SetPicture(*o, up ? p.picture : b.picture);
    }
}

PanelExtent PanelExtent::Of(const engine::GameObject& panel) {
    const auto* box = panel.get_component<engine::BoxCollider2D>();
    if (!box) return {};
    // A box of height 200 with offset 10 at scale 2 reaches from (10 - 100) * 2 = -180 to (10 +
    // 100) * 2 = 220.
    const float s = panel.transform().local_scale().y;
    return {(box->offset.y - box->size.y / 2) * s, (box->offset.y + box->size.y / 2) * s};
}

}  // namespace qx
