/*
 * Builds small scenes of flat-coloured sprites, draws them off-screen and reads single pixels
 * back. The GL context, renderer and target are made once per suite, while each SetUp makes a new
 * world and camera. A test adds sprites, calls render() and then samples; the samplers read the
 * last stored frame, so later scene changes stay unseen until the next render().
 */
#include "render_fixture.hpp"

#include <cmath>

std::shared_ptr<engine::TextureData> solid_texture(int w, int h, Rgba c) {
    auto t = std::make_shared<engine::TextureData>();
    t->name = "solid";
    t->width = w;
    t->height = h;
    for (int i = 0; i < w * h; ++i) {
        t->rgba.push_back(static_cast<uint8_t>(c.r));
        t->rgba.push_back(static_cast<uint8_t>(c.g));
        t->rgba.push_back(static_cast<uint8_t>(c.b));
        t->rgba.push_back(static_cast<uint8_t>(c.a));
    }
    return t;
}

engine::SpriteRef whole_sprite(std::shared_ptr<const engine::TextureData> tex, float ppu) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = "test";
    s->rect = {0, 0, static_cast<float>(tex->width), static_cast<float>(tex->height)};
    s->pixels_per_unit = ppu;
    s->texture = std::move(tex);
    return s;
}

void RenderTest::SetUpTestSuite() {
    context = gl::OffscreenContext::create(context_error);
    // Renderer and target stay null here; the assertion in SetUp then stops each test before its
    // body could use them.
    if (!context) return;
    renderer = std::make_unique<gl::Renderer>(std::make_unique<gl::LabelTexts>());
    target = std::make_unique<gl::RenderTarget>(kWidth, kHeight);
}

void RenderTest::TearDownTestSuite() {
    // Reverse order of creation: the GL objects must go while their context still exists.
    target.reset();
    renderer.reset();
    context.reset();
}

void RenderTest::SetUp() {
    // No silent skip: without off-screen GL these tests fail and say why.
    ASSERT_TRUE(context) << context_error;
    engine::WorldConfig cfg;
    cfg.screen_width = kWidth;
    cfg.screen_height = kHeight;
    world = std::make_unique<engine::World>(cfg);
    engine::GameObject& cam = world->create_object("Main Camera");
    cam.set_tag("MainCamera");
    cam.transform().set_position({0, 0, -10});
    camera = &cam.add_component<engine::Camera>();
    camera->orthographic_size = 3;
    camera->background = {kBackground.r / 255.0f, kBackground.g / 255.0f, kBackground.b / 255.0f, 1};
}

// Leaves `camera` dangling until the next SetUp, so at_world() must not be called in between.
void RenderTest::TearDown() { world.reset(); }

engine::SpriteRenderer& RenderTest::add_sprite(engine::Vec3 pos, Rgba colour, float size_units,
                                               const std::string& layer, int order) {
    engine::GameObject& o = world->create_object("sprite");
    o.transform().set_position(pos);
    auto& r = o.add_component<engine::SpriteRenderer>();
    // Four texels at 4 / size_units texels a unit span size_units: size 5 gives 0.8, and 4 / 0.8 =
    // 5 units.
    r.sprite = whole_sprite(solid_texture(4, 4, colour), 4 / size_units);
    r.sorting_layer = layer;
    r.sorting_order = order;
    return r;
}

void RenderTest::render() {
    target->bind();
    renderer->render(*world, target->viewport());
    pixels = target->read_pixels();
}

Rgba RenderTest::at(int x, int y) const {
    // The stored rows run from the top down, so y = 0 reads row 179. Nothing is clamped: x and y
    // must lie inside the frame.
    const size_t row = static_cast<size_t>(kHeight - 1 - y);
    const uint8_t* p = &pixels[(row * kWidth + static_cast<size_t>(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

Rgba RenderTest::at_world(engine::Vec2 p) const {
    const engine::Vec3 s = camera->world_to_screen({p.x, p.y, 0});
    return at(static_cast<int>(std::floor(s.x)), static_cast<int>(std::floor(s.y)));
}
