// Interface images, buttons, text labels and particles on screen.
#include <gtest/gtest.h>

#include "engine/render/particle_system.hpp"
#include "engine/ui/ui.hpp"
#include "render_fixture.hpp"

namespace {
constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

// Every test starts with an empty canvas in the middle of the view. At 0.01 world units per canvas
// unit and 30 px per world unit, 100 canvas units make 30 px.
class UiRenderTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so without this check
        // the lines below would use a world that may not have been made.
        if (HasFatalFailure()) return;
        engine::GameObject& c = world->create_object("Canvas");
        // 100 canvas units per world unit, as the game's canvases are laid out.
        c.transform().set_local_scale({0.01f, 0.01f, 1});
        canvas = &c.add_component<engine::Canvas>();
    }

    // Position and size are in canvas units and the position is the centre: {-150, 0} with {100,
    // 100} covers world x -2..-1 and y -0.5..0.5. Without a parent the image becomes a child of
    // the canvas, and the order of the calls is then the order of drawing.
    engine::Image& add_image(engine::Vec2 canvas_pos, engine::Vec2 size, engine::GameObject* parent = nullptr) {
        engine::GameObject& o = (parent ? *parent : canvas->game_object()).add_child("Image");
        o.transform().set_local_position({canvas_pos.x, canvas_pos.y, 0});
        o.add_component<engine::UIRect>().size = size;
        return o.add_component<engine::Image>();
    }

    // Count of pixels in a frame rectangle that differ from the background.
    int ink(int x0, int y0, int x1, int y1) const {
        // The far edges x1 and y1 are not included, so kWidth and kHeight can be passed without
        // reading outside the frame.
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += at(x, y) != kBackground;
        return n;
    }
    // Exact matches only: the blended pixels at the edges of letters are not counted, just the
    // fully covered ones.
    int count(Rgba c) const {
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) n += at(x, y) == c;
        return n;
    }

    engine::Canvas* canvas = nullptr;
};
}  // namespace

TEST_F(UiRenderTest, ImageFillsItsRectWithItsSpriteOrPlainColour) {
    auto& plain = add_image({-150, 0}, {100, 100});
    // No sprite is set, so the image is a plain rectangle in this colour. The samples at 0.45 and
    // 0.55 lie on either side of its top edge at 0.5.
    plain.color = {0, 0, 1, 1};
    auto& pictured = add_image({150, 0}, {200, 100});
    pictured.sprite = whole_sprite(solid_texture(2, 2, kGreen), 100);
    render();
    EXPECT_EQ(at_world({-1.5f, 0}), kBlue);
    EXPECT_EQ(at_world({-1.5f, 0.45f}), kBlue);
    EXPECT_EQ(at_world({-1.5f, 0.55f}), kBackground);
    // The rect covers world x 0.5..2.5, and 2.45 is just inside. At its own size the sprite would
    // be 2 / 100 = 0.02 units wide and would miss this point.
    EXPECT_EQ(at_world({1.5f + 0.95f, 0}), kGreen) << "stretched to the rect, not its own size";
    EXPECT_EQ(at_world({1.5f, 0.55f}), kBackground);
}

TEST_F(UiRenderTest, CanvasLayerPlacesTheInterfaceAmongSprites) {
    add_sprite({0, 0, 0}, kRed, 2, "Buildings", 0);
    auto& img = add_image({0, 0}, {100, 100});
    img.color = {0, 0, 1, 1};
    render();
    EXPECT_EQ(at_world({0, 0}), kBlue) << "GUI is above Buildings";
    // The canvas is on GUI unless told otherwise. The layer is a plain name that can change
    // between frames, and it moves all the canvas's images at once.
    canvas->sorting_layer = "Ground";
    render();
    EXPECT_EQ(at_world({0, 0}), kRed);
}

// At x 0.8 only the back image is present, since the front one ends at 0.5. That sample shows that
// the back is drawn at all and not simply missing.
TEST_F(UiRenderTest, LaterSiblingsDrawOverEarlierOnes) {
    auto& back = add_image({0, 0}, {200, 200});
    back.color = {1, 0, 0, 1};
    auto& front = add_image({0, 0}, {100, 100});
    front.color = {0, 1, 0, 1};
    render();
    EXPECT_EQ(at_world({0, 0}), kGreen);
    EXPECT_EQ(at_world({0.8f, 0}), kRed);
}

TEST_F(UiRenderTest, FilledImageShowsOnlyItsFillFromTheLeft) {
    auto& img = add_image({0, 0}, {200, 100});
    img.sprite = whole_sprite(solid_texture(2, 2, kWhite), 100);
    img.type = engine::Image::Type::filled;
    // The rect covers x -1..1, so a fill of one half ends at the middle: -0.5 is filled, and 0.5
    // shows the background.
    img.fill_amount = 0.5f;
    render();
    EXPECT_EQ(at_world({-0.5f, 0}), kWhite);
    EXPECT_EQ(at_world({0.5f, 0}), kBackground);
}

TEST_F(UiRenderTest, PreserveAspectFitsTheSpriteInsideTheRect) {
    auto& img = add_image({0, 0}, {300, 100});
    img.sprite = whole_sprite(solid_texture(2, 2, kWhite), 100);
    // A square sprite in a rect of 300 by 100 shrinks to 100 by 100 and stays centred, covering x
    // -0.5..0.5. The sample at 1.2 is inside the rect but outside the picture.
    img.preserve_aspect = true;
    render();
    EXPECT_EQ(at_world({0.4f, 0}), kWhite);
    EXPECT_EQ(at_world({1.2f, 0}), kBackground);
}

TEST_F(UiRenderTest, ImageMaterialFlashesThatImage) {
    auto& img = add_image({0, 0}, {100, 100});
    img.color = {0, 0, 1, 1};
    // The image gets a material object of its own here before values can be set on it. The flash
    // replaces the blue tint too, not only the texel's colour.
    img.material = std::make_shared<engine::Material>();
    img.material->set_color("_FlashColor", {1, 1, 1, 1});
    img.material->set_float("_FlashMix", 1);
    render();
    EXPECT_EQ(at_world({0, 0}), kWhite);
}

TEST_F(UiRenderTest, PressedButtonShowsItsPressedSpriteUntilReleased) {
    auto& img = add_image({0, 0}, {100, 100});
    img.sprite = whole_sprite(solid_texture(2, 2, kRed), 100);
    auto& button = img.game_object().add_component<engine::Button>();
    // Names the image whose sprite the button swaps while it is held.
    button.target_graphic = &img;
    button.pressed_sprite = whole_sprite(solid_texture(2, 2, kGreen), 100);
    render();
    EXPECT_EQ(at_world({0, 0}), kRed);

    world->input().set_pointer_position({160, 90});
    world->input().set_button(0, true);
    // The pointer is at the centre of the frame, over the image. Setting the input changes nothing
    // yet: the button takes it up during a step, so each change needs one before the next render.
    world->step(engine::World::kHeadlessFrame);
    // Separates the causes: if this fails the press was not recognised, and if only the colour
    // below is wrong the drawing is at fault.
    ASSERT_TRUE(button.pressed());
    render();
    EXPECT_EQ(at_world({0, 0}), kGreen);

    world->input().set_button(0, false);
    world->step(engine::World::kHeadlessFrame);
    render();
    EXPECT_EQ(at_world({0, 0}), kRed);
}

TEST_F(UiRenderTest, ANotInteractableButtonShowsItsDisabledSprite) {
    auto& img = add_image({0, 0}, {100, 100});
    img.sprite = whole_sprite(solid_texture(2, 2, kRed), 100);
    auto& button = img.game_object().add_component<engine::Button>();
    button.disabled_sprite = whole_sprite(solid_texture(2, 2, kBlue), 100);
    // The image shows the disabled sprite without a step in between. target_graphic is not set
    // here, so the button has to find the image on its own object.
    button.interactable = false;
    render();
    EXPECT_EQ(at_world({0, 0}), kBlue);
}

TEST_F(UiRenderTest, TextLabelDrawsInkInsideItsRectInItsColours) {
    engine::GameObject& o = canvas->game_object().add_child("Label");
    o.add_component<engine::UIRect>().size = {400, 100};
    auto& label = o.add_component<engine::TextLabel>();
    label.font_size = 40;
    label.set_text("Hello <color=#ff0000>red</color>");
    render();
    // The rect spans world x -2..2, y -0.5..0.5: frame x 100..220, y 75..105.
    EXPECT_GT(ink(100, 75, 220, 105), 80);
    // Everything below row 70 and from row 110 up must stay empty, which leaves about 5 px of
    // slack around the rect.
    EXPECT_EQ(ink(0, 0, kWidth, 70), 0);
    EXPECT_EQ(ink(0, 110, kWidth, kHeight), 0);
    // Loose limits, because the edges of letters blend with the dark background. Both colours must
    // appear: red from the tag, and white from the label's own colour, which is not set here.
    int reddish = 0, whitish = 0;
    for (int y = 75; y < 105; ++y)
        for (int x = 100; x < 220; ++x) {
            const Rgba c = at(x, y);
            reddish += c.r > 200 && c.g < 90 && c.b < 90;
            whitish += c.r > 200 && c.g > 200 && c.b > 200;
        }
    EXPECT_GT(reddish, 10);
    EXPECT_GT(whitish, 10);
}

TEST_F(UiRenderTest, TextAlignmentMovesTheInk) {
    engine::GameObject& o = canvas->game_object().add_child("Label");
    o.add_component<engine::UIRect>().size = {500, 100};
    auto& label = o.add_component<engine::TextLabel>();
    label.font_size = 40;
    label.set_text("ab");
    label.align = engine::TextLabel::Align::left;
    render();
    // Rect: frame x 85..235.
    EXPECT_GT(ink(85, 75, 110, 105), 0);
    // The rect starts at 160 - 2.5 * 30 = 85. Two letters at the left end well before 140, so ink
    // further right would mean centred or right-aligned text.
    EXPECT_EQ(ink(140, 75, 235, 105), 0);
    // Only the alignment changes, with no new set_text, so the label has to lay its text out again
    // by itself.
    label.align = engine::TextLabel::Align::right;
    render();
    EXPECT_EQ(ink(85, 75, 180, 105), 0);
    EXPECT_GT(ink(210, 75, 235, 105), 0);
}

TEST_F(UiRenderTest, LabelColourTintsTheText) {
    engine::GameObject& o = canvas->game_object().add_child("Label");
    o.add_component<engine::UIRect>().size = {400, 100};
    auto& label = o.add_component<engine::TextLabel>();
    label.font_size = 60;
    label.color = {0, 1, 0, 1};
    label.set_text("IIII");
    render();
    EXPECT_GT(count(kGreen), 20);
    // The letters themselves must take the colour; white left anywhere would mean that the tint
    // missed part of the text.
    EXPECT_EQ(count(kWhite), 0);
}

TEST_F(UiRenderTest, ParticlesAppearInsideTheEmitterShapeInItsColour) {
    engine::GameObject& o = world->create_object("Snow");
    o.transform().set_position({-3, 1, 0});
    auto& ps = o.add_component<engine::ParticleSystem>();
    ps.emission_rate = 200;
    // Both ends of each range are equal, so lifetime and size are the same for all particles. The
    // long life keeps them from dying while the frames run.
    ps.start_lifetime = {5, 5};
    ps.start_size = {0.1f, 0.1f};
    ps.shape_size = {1, 1};
    ps.color = {1, 1, 1, 1};
    for (int i = 0; i < 30; ++i) world->step(engine::World::kHeadlessFrame);
    // At a rate of 200, more than 50 particles need over a quarter of a second, which the 30 steps
    // before have to supply.
    ASSERT_GT(ps.particles().size(), 50u);
    render();
    // The shape covers world x -3.5..-2.5, y 0.5..1.5 (frame x 55..85, y 105..135).
    EXPECT_GT(ink(52, 102, 88, 138), 60);
    // The shape ends at x 85 and starts at y 105. These areas begin 10 px away from it, enough for
    // the 3 px particles to stick out but not for them to drift off.
    EXPECT_EQ(ink(95, 0, kWidth, kHeight), 0);
    EXPECT_EQ(ink(0, 0, kWidth, 95), 0);
    EXPECT_GT(count(kWhite), 30);
}

TEST_F(UiRenderTest, LabelsInEveryScriptOfTheGameDrawInk) {
    // Latin with Polish, Russian, Chinese, Korean, Japanese, Hindi, Arabic display forms.
    const char* texts[] = {"Poziom \xc5\x82\xc3\xb3\xc5\xbc", "\xd0\xa3\xd1\x80\xd0\xbe\xd0\xb2\xd0\xb5\xd0\xbd\xd1\x8c",
                           "\xe5\x85\xb3\xe5\x8d\xa1", "\xeb\xa0\x88\xeb\xb2\xa8", "\xe3\x83\xac\xe3\x83\x99\xe3\x83\xab",
                           "\xe0\xa4\xb8\xe0\xa5\x8d\xe0\xa4\xa4\xe0\xa4\xb0",
                           "\xef\xbb\xb1\xef\xba\xad\xef\xba\x98\xef\xba\xb4\xef\xbb\xa4"};
    // Must match the number of entries in texts, here and in the loop after the render.
    for (int i = 0; i < 7; ++i) {
        engine::GameObject& o = canvas->game_object().add_child("Label");
        // Rows of 0.75 units from the top of the frame down.
        o.transform().set_local_position({0, 255.0f - i * 80, 0});
        o.add_component<engine::UIRect>().size = {500, 60};
        auto& t = o.add_component<engine::TextLabel>();
        t.font_size = 40;
        t.set_text(texts[i]);
    }
    render();
    for (int i = 0; i < 7; ++i) {
        // The same height as above turned into frame rows: the first label is centred at 90 + 76 =
        // 166, the last at 90 - 67 = 23. Rows are 24 px apart and the band checked is 16 high, so
        // a label's ink is not counted for its neighbour.
        const int cy = 90 + static_cast<int>((2.55f - i * 0.8f) * 30);
        EXPECT_GT(ink(60, cy - 8, 260, cy + 8), 40) << texts[i];
    }
}
