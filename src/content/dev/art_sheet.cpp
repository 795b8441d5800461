#include "content/dev/art_sheet.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/templates/scene_parts.hpp"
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
    // Laid out from the top left corner at (0, 0), then moved so that its middle is where
    // the level's camera looks (the scene controller keeps that camera at the origin).
    engine::GameObject& sheet = world.create_object("Sheet");
    engine::GameObject& canvas_obj = sheet.add_child("Canvas");
    canvas_obj.transform().set_local_scale({0.01f, 0.01f, 1});
    canvas_obj.add_component<engine::Canvas>();
    auto label = [&](const std::string& text, float x, float y) {
        engine::GameObject& l = canvas_obj.add_child(text);
        l.transform().set_local_position({x * 100, y * 100, 0});
        l.add_component<engine::UIRect>().size = {kCell * 100, 40};
        auto& t = l.add_component<engine::TextLabel>();
        t.font_size = 22;
        t.color = {0.08f, 0.06f, 0.12f, 1};
        t.set_text(text);
    };
    auto picture = [&](const engine::SpriteRef& s, float x, float y, float scale) {
        engine::GameObject& o = sheet.add_child(s->name);
        // Centre the picture in its place whatever its pivot.
        const engine::Vec2 size = s->world_size() * scale;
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
        const float cy = y - (static_cast<float>(i / kColumns) + 0.45f) * kCell;
        // Tall pictures (the belt) are shown smaller, so that they keep to their place.
        const float tall = others[i].second->world_size().y * kScale;
        picture(others[i].second, cx, cy, tall > kCell * 0.75f ? kScale * kCell * 0.75f / tall : kScale);
        label(others[i].first, cx, cy - kCell * 0.42f);
    }
    const float height = -y + std::ceil(static_cast<float>(others.size()) / kColumns) * kCell;

    engine::GameObject& cam = world.create_object("Main Camera");
    cam.set_tag("MainCamera");
    auto& c = cam.add_component<engine::Camera>();
    c.background = {0.42f, 0.45f, 0.52f, 1};  // light enough to show the ink outlines
    const float aspect = c.aspect();
    c.orthographic_size = std::max(height / 2, width / 2 / aspect) * 1.02f;
    cam.transform().set_position({0, 0, -10});
    sheet.transform().set_position({-width / 2, height / 2, 0});
}

// A sample board: the themes' tile, resources, houses with need markers, towers with
// shadows, rocks, creep, a worm, a strawberry and the interface at the left.
void build_board(engine::World& world) {
    auto put = [&](const std::string& name, engine::Vec3 p, const char* layer, int order = 0) -> engine::GameObject& {
        engine::GameObject& o = world.create_object(name);
        o.transform().set_position(p);
        content::Picture(o, name, layer, order);
        return o;
    };
    put("ground/0", {0, 0, 0}, "Background");
    auto cell = [](int x, int y) { return engine::Vec3{(x - 2) * 1.2f + 0.4f, (y - 1.5f) * 1.2f - 0.3f, 0}; };
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) put("tile/ground", cell(x, y), "Ground");
    const char* resources[4][5] = {{"resource/energy", "", "resource/water_h2", "resource/water", ""},
                                   {"", "resource/energy_shift", "", "", "resource/energy"},
                                   {"resource/water", "", "", "resource/energy_h1", ""},
                                   {"", "resource/water_shift", "resource/energy", "", "resource/water"}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            if (*resources[y][x]) put(resources[y][x], cell(x, y), "Default");
    auto house = [&](const char* look, int x, int y, std::vector<const char*> markers) {
        const engine::Vec3 at = cell(x, y) + engine::Vec3{0, -0.15f, 0};
        put(look, at, "Buildings", 10 - y);
        // The need markers stand 0.4 above the house, 0.26 apart.
        const float offsets[3][3] = {{0}, {-0.13f, 0.13f}, {-0.26f, 0, 0.26f}};
        for (size_t i = 0; i < markers.size(); ++i)
            put(markers[i], at + engine::Vec3{offsets[markers.size() - 1][i], 0.4f, 0}, "GUI", 99);
    };
    house("house/2/on_0", 2, 0, {"marker/water_on", "marker/water_on"});
    house("house/1/off", 3, 2, {"marker/energy_off"});
    house("house/3/off", 0, 3, {"marker/energy_on", "marker/water_off", "marker/energy_off"});
    auto tower = [&](const char* kind, int x, int y) {
        put(std::string("tower/") + kind + "/shadow", cell(x, y) + engine::Vec3{0.05f, -0.42f, 0}, "Buildings", 9 - y);
        put(std::string("tower/") + kind + "/body", cell(x, y) + engine::Vec3{0, -0.1f, 0}, "Buildings", 10 - y);
    };
    tower("arc", 0, 0);
    tower("vertical", 1, 1);
    tower("bomb", 4, 3);
    put("rock/fixed", cell(4, 1) + engine::Vec3{0, 0, 0}, "Buildings", 8);
    put("rock/toggle_up", cell(1, 3), "Buildings", 7);
    put("creep/idle_0", cell(3, 0), "Buildings", 10);
    put("creep/tile_0", cell(4, 0), "Default", 1);
    put("worm/head_idle_0", cell(2, 2), "Buildings", 8);
    put("worm/body_idle_0", cell(1, 2), "Buildings", 8);
    put("strawberry/waiting_0", cell(3, 3) + engine::Vec3{0, 0.1f, 0}, "Hooks", 0);
    put("crystal/idle_0", cell(4, 1) + engine::Vec3{0, 0.2f, 0}, "Hooks", 1);
    put("marker/build_allow_0", cell(2, 1), "Efects");
    put("marker/will_energy", cell(3, 1), "Efects");
    put("marker/will_up", cell(2, 3), "Efects");
    // The interface at the left: the standing belt with boxes on three of its slots over
    // the build button (with its tower), the restart button beside it.
    put("belt/frame_0", {-4.6f, -2.4f + 3.25f, 0}, "GUI", 0);
    const char* boxes[] = {"belt/tower_side", "belt/tower_up", "belt/tower_bomb"};
    for (int i = 0; i < 3; ++i) put(boxes[i], {-4.6f, -2.2f + (i + 1) * 0.92f, 0}, "GUI", 1);
    put("button/build", {-4.6f, -2.2f, 0}, "GUI", 3);
    put("tower/horizontal/body", {-4.6f, -2.5f, 0}, "GUI", 4).transform().set_local_scale({2.0f / 3, 2.0f / 3, 1});
    put("fx/flare", {-4.55f, -1.95f, 0}, "GUI", 5);
    put("button/restart", {-3.4f, -2.2f, 0}, "GUI", 3);
    engine::GameObject& cam = world.create_object("Main Camera");
    cam.set_tag("MainCamera");
    cam.transform().set_position({0, 0, -10});
    cam.add_component<engine::Camera>().orthographic_size = 3;
}

}  // namespace

void register_art_sheet(engine::World& world) {
    world.scenes().register_scene("ArtSheet", build);
    world.scenes().register_scene("ArtBoard", build_board);
}

}  // namespace qx
