/*
 * Builds a scene in one pass: it sorts the loaded sprites into grounds and the rest, sets the
 * grounds in a strip along the top, puts the others in a grid below, and then fits a camera around
 * it all. The running y, which falls as the page grows downwards from (0, 0), links the parts: the
 * strip lowers it, the grid hangs from it and the camera's height is read from it.
 */
#include "content/art_sheet.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/ui.hpp"
#include "engine/world.hpp"

namespace qx {

namespace {

constexpr float kCell = 3.2f;      // world units a picture's place takes
constexpr float kScale = 1.5f;     // pictures are shown larger than on the board
constexpr int kColumns = 20;
constexpr float kGroundScale = 0.38f;

void build(engine::World& world) {
    std::vector<std::pair<std::string, engine::SpriteRef>> grounds, others;
    for (const auto& [name, sprite] : world.assets().sprites()) {
        if (!sprite || !sprite->texture || name == "blank") continue;
        (name.rfind("ground/", 0) == 0 ? grounds : others).emplace_back(name, sprite);
    }
    engine::GameObject& canvas_obj = world.create_object("Canvas");
    canvas_obj.transform().set_local_scale({0.01f, 0.01f, 1});
    canvas_obj.add_component<engine::Canvas>();
    auto label = [&](const std::string& text, float x, float y) {
        engine::GameObject& l = canvas_obj.add_child(text);
        // The canvas is scaled by 0.01, so multiplying by 100 puts a label at the same world
        // coordinates that picture() uses.
        l.transform().set_local_position({x * 100, y * 100, 0});
        l.add_component<engine::UIRect>().size = {kCell * 100, 40};
        auto& t = l.add_component<engine::TextLabel>();
        t.font_size = 22;
        t.color = {0.08f, 0.06f, 0.12f, 1};
        t.set_text(text);
    };
    auto picture = [&](const engine::SpriteRef& s, float x, float y, float scale) {
        engine::GameObject& o = world.create_object(s->name);
        // Centre the picture in its place whatever its pivot.
        const engine::Vec2 size = s->world_size() * scale;
        // The object's position is where the pivot lands, so it is shifted by the pivot's distance
        // from the middle. A picture 2 units wide with pivot.x 0 goes to x - 1 and so spans x - 1
        // to x + 1.
        o.transform().set_position({x + (s->pivot.x - 0.5f) * size.x, y + (s->pivot.y - 0.5f) * size.y, 0});
        o.transform().set_local_scale({scale, scale, 1});
        o.add_component<engine::SpriteRenderer>().sprite = s;
    };

    const float width = kCell * kColumns;
    float y = 0;
    // The grounds of the themes along the top, smaller.
    float x = 0;
    float ground_h = 0;
    for (const auto& [name, s] : grounds) {
        const engine::Vec2 size = s->world_size() * kGroundScale;
        picture(s, x + size.x / 2, y - size.y / 2, kGroundScale);
        label(name, x + size.x / 2, y - size.y - 0.25f);
        x += size.x + 0.3f;
        ground_h = std::max(ground_h, size.y);
    }
    y -= ground_h + 0.8f;
    for (size_t i = 0; i < others.size(); ++i) {
        const float cx = (static_cast<float>(i % kColumns) + 0.5f) * kCell;
        // Integer division gives the row: picture 20 falls in column 0 of row 1, at cx 1.6 and cy
        // y - 4.64. Using 0.45 instead of 0.5 lifts the picture a little, leaving room for the
        // label beneath.
        const float cy = y - (static_cast<float>(i / kColumns) + 0.45f) * kCell;
        picture(others[i].second, cx, cy, kScale);
        label(others[i].first, cx, cy - kCell * 0.42f);
    }
    // The division is done in floats so that ceil counts a part-filled row: 41 pictures need 3
    // rows, 9.6 units.
    const float height = -y + std::ceil(static_cast<float>(others.size()) / kColumns) * kCell;

    engine::GameObject& cam = world.create_object("Main Camera");
    cam.set_tag("MainCamera");
    auto& c = cam.add_component<engine::Camera>();
    c.background = {0.42f, 0.45f, 0.52f, 1};  // light enough to show the ink outlines
    const float aspect = c.aspect();
    // Takes the larger of the half height and the half width divided by the aspect, so the sheet
    // fits both ways, with 2% to spare. At 16:9 the 64 unit width asks for 18, which wins over a
    // sheet 30 high.
    c.orthographic_size = std::max(height / 2, width / 2 / aspect) * 1.02f;
    cam.transform().set_position({width / 2, -height / 2, -10});
}

}  // namespace

void register_art_sheet(engine::World& world) { world.scenes().register_scene("ArtSheet", build); }

}  // namespace qx
