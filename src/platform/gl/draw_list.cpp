/*
 * Turns the contents of a world into one sorted list of coloured quads. A first walk over the
 * objects links images to their buttons; a second adds quads for sprites, images, labels and
 * particles; a final sort orders them by layer, order, depth and sequence. Quads refer to textures
 * by raw pointer, so the list also holds a shared pointer to each one used. Positions are worked
 * out in local units and mapped to world space, except for particles, which are placed directly.
 */
#include "platform/gl/draw_list.hpp"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "engine/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sorting_layers.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/ui.hpp"
#include "engine/world.hpp"

namespace gl {

using engine::Color;
using engine::GameObject;
using engine::Rect;
using engine::Vec2;
using engine::Vec3;

namespace {

// The affine map of an object's local space to world space.
struct Affine {
    // `ex` and `ey` are where the local unit axes end up, less the origin, so they carry rotation
    // and scale. An object at (3, 4) scaled by 2 maps (1, 0) to (5, 4), which gives `ex` = (2, 0).
    Vec2 origin, ex, ey;
    Vec2 apply(float x, float y) const { return origin + ex * x + ey * y; }
    static Affine of(const GameObject& o) {
        const engine::Transform& t = o.transform();
        const Vec2 p0 = t.transform_point({0, 0, 0}).xy();
        return {p0, t.transform_point({1, 0, 0}).xy() - p0, t.transform_point({0, 1, 0}).xy() - p0};
    }
};

// Corners go round from the rectangle's minimum x and y; `on_whole_pixels` relies on corner 0
// being that one.
void set_rect(Quad& q, const Affine& a, Rect r) {
    q.corner[0] = a.apply(r.x, r.y);
    q.corner[1] = a.apply(r.x + r.width, r.y);
    q.corner[2] = a.apply(r.x + r.width, r.y + r.height);
    q.corner[3] = a.apply(r.x, r.y + r.height);
}

// Turns the sprite's pixel rectangle into fractions of its texture: 16 pixels at x = 32 in a
// texture 64 wide give u from 0.5 to 0.75. The texture must exist and have a size, which
// `drawable` checks.
void set_uv(Quad& q, const engine::Sprite& s) {
    const float tw = static_cast<float>(s.texture->width), th = static_cast<float>(s.texture->height);
    q.u0 = s.rect.x / tw;
    q.u1 = (s.rect.x + s.rect.width) / tw;
    q.v0 = s.rect.y / th;
    q.v1 = (s.rect.y + s.rect.height) / th;
}

// Also guards the divisions by texture size and by sprite height made further on.
bool drawable(const engine::SpriteRef& s) {
    return s && s->texture && s->texture->width > 0 && s->texture->height > 0 && s->rect.width > 0 &&
           s->rect.height > 0;
}

// The pivot is a fraction of the size and lands on the local origin: a 2 by 1 sprite with pivot
// (0.5, 0.5) gives x = -1, y = -0.5.
Rect sprite_local_rect(const engine::Sprite& s) {
    const Vec2 size = s.world_size();
    return {-s.pivot.x * size.x, -s.pivot.y * size.y, size.x, size.y};
}

class Builder {
public:
    Builder(const engine::World& w, float ppu, TextSource* text, DrawList& out)
        : world_(w), ppu_(ppu), text_(text), out_(out) {}

    void run() {
        const engine::Camera* cam = world_.main_camera();
        // Without a camera there is no sorting by y, and the view keeps its default rectangle.
        sort_by_y_ = cam && cam->sort_by_y;
        if (cam) view_ = cam->view_rect();
        // A button's target graphic may sit on another object, so this map has to be complete
        // before any image is drawn.
        world_.for_each_object(
            [&](GameObject& o) {
                for (engine::Button* b : o.get_components<engine::Button>()) {
                    const engine::Image* img = b->target_graphic.get();
                    if (!img) img = o.get_component<engine::Image>();
                    if (img) button_of_[img] = b;
                }
            },
            false);
        world_.for_each_object(
            [&](GameObject& o) {
                // All quads of one object share a number, so at equal layer, order and depth an
                // object visited later comes later in the list.
                ++sequence_;
                for (const engine::SpriteRenderer* r : o.get_components<engine::SpriteRenderer>())
                    if (r->is_active_and_enabled()) sprite(o, *r);
                for (const engine::Image* i : o.get_components<engine::Image>())
                    if (i->is_active_and_enabled()) image(o, *i);
                for (const engine::TextLabel* t : o.get_components<engine::TextLabel>())
                    if (t->is_active_and_enabled()) label(o, *t);
                for (const engine::ParticleSystem* p : o.get_components<engine::ParticleSystem>())
                    if (p->is_active_and_enabled()) particles(*p);
            },
            false);
        // Being stable, the sort keeps the order of adding within one object: sprites, images,
        // labels, then particles.
        std::stable_sort(out_.quads.begin(), out_.quads.end(), [](const Quad& a, const Quad& b) {
            return std::tie(a.layer, a.order, a.depth, a.sequence) < std::tie(b.layer, b.order, b.depth, b.sequence);
        });
    }

private:
    // Stores each texture once, however many quads use it, and returns the raw pointer for the
    // quad. Null passes through without being stored.
    const engine::TextureData* keep(const std::shared_ptr<const engine::TextureData>& t) {
        if (t && kept_.insert(t.get()).second) out_.keep.push_back(t);
        return t.get();
    }

    // The reference holds only until the next `add`, which may reallocate the vector, so a quad
    // must be finished before another is begun.
    Quad& add(int layer, int order) {
        Quad& q = out_.quads.emplace_back();
        q.layer = layer;
        q.order = order;
        q.sequence = sequence_;
        return q;
    }

    void sprite(const GameObject& o, const engine::SpriteRenderer& r) {
        // A fully transparent sprite adds no quad.
        if (!drawable(r.sprite) || r.color.a <= 0) return;
        const engine::Sprite& s = *r.sprite;
        const Rect once = sprite_local_rect(s);
        Affine a = Affine::of(o);
        // Pixel art stands on its own pixel grid: a picture moving slowly steps a whole
        // art pixel at a time rather than smearing across screen pixels.
        if (s.pixels_per_unit > 0) {
            const float ppu = s.pixels_per_unit;
            // At 16 pixels per unit, x = 1.04 is 16.64 art pixels and becomes 17 / 16 = 1.0625.
            // Only the origin is rounded; the axes keep their exact scale and rotation.
            a.origin = {std::round(a.origin.x * ppu) / ppu, std::round(a.origin.y * ppu) / ppu};
        }
        // Tiling needs both sides above zero; otherwise the picture is drawn once.
        if (r.tiled_size.x > 0 && r.tiled_size.y > 0) {
            tiled_sprite(o, r, a, once);
            return;
        }
        Quad& q = sprite_quad(o, r);
        // Rows with nothing in them are left out; flipped, the picture's top is at the bottom.
        Rect local = once;
        // At 16 pixels per unit, 4 clear rows on top and 2 below cut the height by 6 / 16 = 0.375
        // and raise the bottom edge by 0.125, or by 0.25 when flipped.
        const int top = s.clear_rows_top, bottom = s.clear_rows_bottom;
        local.y += static_cast<float>(r.flip_y ? top : bottom) / s.pixels_per_unit;
        local.height -= static_cast<float>(top + bottom) / s.pixels_per_unit;
        set_rect(q, a, local);
        set_uv(q, s);
        const float th = static_cast<float>(s.texture->height);
        // Narrows v to the rows that remain. This is done for the upright picture, so the flips
        // have to come after it.
        q.v0 = (s.rect.y + static_cast<float>(top)) / th;
        q.v1 = (s.rect.y + s.rect.height - static_cast<float>(bottom)) / th;
        if (r.flip_x) std::swap(q.u0, q.u1);
        if (r.flip_y) std::swap(q.v0, q.v1);
    }

    // Fills in all but the corners and texture coordinates, for the plain and the tiled case
    // alike. It dereferences the sprite, so the caller must have checked it.
    Quad& sprite_quad(const GameObject& o, const engine::SpriteRenderer& r) {
        Quad& q = add(engine::sorting_layer_index(r.sorting_layer), r.sorting_order);
        // Negated so that a lower object sorts later: y = 3 gives -3, which comes before the -1 of
        // y = 1.
        if (sort_by_y_) q.depth = -o.transform().position().y;
        q.color = r.color;
        q.texture = keep(r.sprite->texture);
        q.material = r.shared_material().get();
        // Every pixel it covers is replaced: no blending needed.
        q.opaque = r.sprite->opaque && r.color.a >= 1;
        return q;
    }

    // Repeats of the picture over the tiled size, centred on the picture drawn once; each
    // repeat cut to the area takes the matching part of the picture.
    void tiled_sprite(const GameObject& o, const engine::SpriteRenderer& r, const Affine& a, Rect once) {
        const Vec2 size = r.tiled_size;
        const float cx = once.x + once.width / 2, cy = once.y + once.height / 2;
        const Rect area{cx - size.x / 2, cy - size.y / 2, size.x, size.y};
        // Indices count whole repeats from the picture drawn once, which is number 0. A picture 1
        // wide starting at -0.5 and tiled over 2.5 has its area start at -1.25, so i runs from
        // floor(-0.75) = -1 up to, but not including, ceil(1.75) = 2: three repeats, with the
        // outer two cut to 0.75.
        const int i0 = static_cast<int>(std::floor((area.x - once.x) / once.width));
        const int i1 = static_cast<int>(std::ceil((area.x + area.width - once.x) / once.width));
        const int j0 = static_cast<int>(std::floor((area.y - once.y) / once.height));
        const int j1 = static_cast<int>(std::ceil((area.y + area.height - once.y) / once.height));
        // Only holds the texture range of the uncut picture; it never enters the list.
        Quad whole;
        set_uv(whole, *r.sprite);
        for (int j = j0; j < j1; ++j) {
            for (int i = i0; i < i1; ++i) {
                const float x0 = std::max(area.x, once.x + i * once.width);
                const float x1 = std::min(area.x + area.width, once.x + (i + 1) * once.width);
                const float y0 = std::max(area.y, once.y + j * once.height);
                const float y1 = std::min(area.y + area.height, once.y + (j + 1) * once.height);
                // Rounding in the floor and ceil can yield a repeat with no area inside.
                if (x1 <= x0 || y1 <= y0) continue;
                // Fractions of the repeat, from its left and its bottom.
                float fl = (x0 - once.x - i * once.width) / once.width, fr = (x1 - once.x - i * once.width) / once.width;
                float fb = (y0 - once.y - j * once.height) / once.height, ft = (y1 - once.y - j * once.height) / once.height;
                // A flipped repeat shows the mirrored part: a piece covering 0.25 to 1 takes 0 to
                // 0.75 of the picture. The swap of u further down then turns that part round.
                if (r.flip_x) std::tie(fl, fr) = std::pair(1 - fr, 1 - fl);
                if (r.flip_y) std::tie(fb, ft) = std::pair(1 - ft, 1 - fb);
                Quad& q = sprite_quad(o, r);
                set_rect(q, a, {x0, y0, x1 - x0, y1 - y0});
                q.u0 = whole.u0 + (whole.u1 - whole.u0) * fl;
                q.u1 = whole.u0 + (whole.u1 - whole.u0) * fr;
                // v runs down the texture: the bottom of the repeat is v1.
                q.v0 = whole.v1 - (whole.v1 - whole.v0) * ft;
                q.v1 = whole.v1 - (whole.v1 - whole.v0) * fb;
                if (r.flip_x) std::swap(q.u0, q.u1);
                if (r.flip_y) std::swap(q.v0, q.v1);
            }
        }
    }

    // A graphic without a canvas goes on the "GUI" layer with order 0.
    std::pair<int, int> canvas_place(const engine::Graphic& g) const {
        const engine::Canvas* c = g.canvas();
        return {engine::sorting_layer_index(c ? c->sorting_layer : "GUI"), c ? c->sorting_order : 0};
    }

    void image(const GameObject& o, const engine::Image& img) {
        if (img.color.a <= 0) return;
        engine::SpriteRef shown = img.sprite;
        if (auto it = button_of_.find(&img); it != button_of_.end()) {
            const engine::Button& b = *it->second;
            // The disabled picture wins over the pressed one; a button lacking the picture for its
            // state shows the image's own sprite.
            if (!b.interactable && b.disabled_sprite) shown = b.disabled_sprite;
            else if (b.pressed() && b.pressed_sprite) shown = b.pressed_sprite;
        }
        const engine::UIRect* ui = o.get_component<engine::UIRect>();
        const bool has_sprite = drawable(shown);
        // With a UI rectangle but no usable sprite the image still becomes a plain coloured quad;
        // with neither there is no size to draw.
        if (!ui && !has_sprite) return;
        Rect r = ui ? ui->local_rect() : sprite_local_rect(*shown);
        if (has_sprite && ui && img.preserve_aspect) {
            // Fits the sprite inside the box and centres it. A square sprite in a box 4 wide and 2
            // high has sa = 1 below ra = 2, so its width becomes 2 and x moves right by 1.
            const float sa = shown->rect.width / shown->rect.height;
            const float ra = r.width / r.height;
            if (sa > ra) {
                const float h = r.width / sa;
                r.y += (r.height - h) / 2;
                r.height = h;
            } else {
                const float w = r.height * sa;
                r.x += (r.width - w) / 2;
                r.width = w;
            }
        }
        const auto [layer, order] = canvas_place(img);
        Quad& q = add(layer, order);
        if (has_sprite) {
            set_uv(q, *shown);
            q.texture = keep(shown->texture);
        }
        // Width and u range shrink together from the left, so the picture is cut off and not
        // squeezed.
        if (img.type == engine::Image::Type::filled) {
            const float f = engine::clamp01(img.fill_amount);
            r.width *= f;
            q.u1 = q.u0 + (q.u1 - q.u0) * f;
        }
        set_rect(q, Affine::of(o), r);
        q.color = img.color;
        q.material = img.material.get();
    }

    void label(const GameObject& o, const engine::TextLabel& t) {
        // Without a text source, labels are left out.
        if (!text_ || t.text.empty() || t.color.a <= 0) return;
        const Affine a = Affine::of(o);
        // The larger axis sets the text resolution. At 32 pixels per unit and scale 2, one local
        // unit is 64 pixels, so an image 128 pixels wide covers 2 local units.
        const float scale = std::max(a.ex.length(), a.ey.length());
        const float pixels_per_local = ppu_ * scale;
        if (pixels_per_local <= 0) return;
        TextImage ti = text_->text_image(t, pixels_per_local);
        if (!ti.texture || ti.width_px <= 0 || ti.height_px <= 0) return;
        const float w = ti.width_px / pixels_per_local, h = ti.height_px / pixels_per_local;
        const engine::UIRect* ui = o.get_component<engine::UIRect>();
        // Without a UI rectangle the box is a point at the local origin, and the text is aligned
        // to that point.
        const Rect box = ui ? ui->local_rect() : Rect{0, 0, 0, 0};
        float x = box.x + (box.width - w) / 2;
        if (t.align == engine::TextLabel::Align::left) x = box.x;
        else if (t.align == engine::TextLabel::Align::right) x = box.x + box.width - w;
        // `middle` is measured down from the top of the image, and y is chosen so that this row
        // meets the centre of the box. With h = 2 and middle = 0.5 the bottom lies 1.5 below the
        // centre and the top 0.5 above it. Without a given middle, half the height is used.
        const float middle = ti.middle_px > 0 ? ti.middle_px / pixels_per_local : h / 2;
        const float y = box.y + box.height / 2 - (h - middle);
        const auto [layer, order] = canvas_place(t);
        Quad& q = add(layer, order);
        set_rect(q, a, {x, y, w, h});
        q.u0 = 0;
        // The text may fill only part of its texture, so u and v stop at its own size.
        q.u1 = ti.width_px / static_cast<float>(ti.texture->width);
        q.v0 = 0;
        q.v1 = ti.height_px / static_cast<float>(ti.texture->height);
        q.color = t.color;
        q.texture = keep(ti.texture);
        q.material = t.material.get();
        q.smooth = !ti.pixel_exact;
        if (ti.pixel_exact) on_whole_pixels(q);
    }

    // Moves a quad drawn pixel for pixel so that its corner falls on a screen pixel's.
    void on_whole_pixels(Quad& q) const {
        const Vec2 c = q.corner[0];
        // The pixel grid starts at the view's corner. With the view at x = 0 and 100 pixels per
        // unit, 0.126 goes to 0.13, and all four corners shift by the same 0.004, so the size is
        // unchanged.
        const Vec2 to{view_.x + std::round((c.x - view_.x) * ppu_) / ppu_,
                      view_.y + std::round((c.y - view_.y) * ppu_) / ppu_};
        for (Vec2& corner : q.corner) corner += to - c;
    }

    void particles(const engine::ParticleSystem& ps) {
        const bool has_sprite = drawable(ps.sprite);
        const int layer = engine::sorting_layer_index(ps.sorting_layer);
        for (const auto& p : ps.particles()) {
            // A lifetime of zero counts as fully aged, which avoids the division and makes the
            // particle transparent.
            const float life = p.lifetime > 0 ? p.age / p.lifetime : 1;
            // The last third of a particle's life fades it out.
            const float fade = life > 0.7f ? std::max(0.0f, (1 - life) / 0.3f) : 1.0f;
            Quad& q = add(layer, ps.sorting_order);
            const float h = p.size / 2;
            q.corner[0] = {p.position.x - h, p.position.y - h};
            q.corner[1] = {p.position.x + h, p.position.y - h};
            q.corner[2] = {p.position.x + h, p.position.y + h};
            q.corner[3] = {p.position.x - h, p.position.y + h};
            // Without a usable sprite the particle stays a plain coloured square.
            if (has_sprite) {
                set_uv(q, *ps.sprite);
                q.texture = keep(ps.sprite->texture);
            }
            q.color = ps.color.with_alpha(ps.color.a * fade);
        }
    }

    const engine::World& world_;
    float ppu_;
    TextSource* text_;
    DrawList& out_;
    std::unordered_map<const engine::Image*, const engine::Button*> button_of_;
    // Textures already in the list's `keep`, so that none is stored twice.
    std::unordered_set<const engine::TextureData*> kept_;
    uint32_t sequence_ = 0;
    bool sort_by_y_ = false;
    Rect view_;
};

}  // namespace

void build_draw_list(const engine::World& world, float pixels_per_unit, TextSource* text, DrawList& out) {
    // Starts from an empty list, so one `DrawList` can be refilled again and again; pointers taken
    // from its earlier contents must not be used afterwards.
    out.clear();
    Builder(world, pixels_per_unit, text, out).run();
}

}  // namespace gl
