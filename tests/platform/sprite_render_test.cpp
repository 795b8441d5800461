// What the renderer draws where: sprites through the camera, sorting, tint, materials,
// the full-screen pass and sampling.
#include <gtest/gtest.h>

#include <functional>

#include <cctype>
#include <string>

#include "engine/render/full_screen_pass.hpp"
#include "engine/render/sorting_layers.hpp"
#include "engine/tween/tween_manager.hpp"
#include "render_fixture.hpp"

using engine::Vec2;
using engine::Vec3;

namespace {
// Opaque, fully saturated colours: an untinted sprite in one of them leaves nothing of the
// background showing through, so most checks can ask for exact equality.
constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

// Compares channel by channel, alpha included, for blended colours whose halves do not fit in 8
// bits: a true 127.5 may arrive as 127 or 128, and both pass against 128.
bool near(Rgba a, Rgba b, int tol = 2) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol &&
           std::abs(a.a - b.a) <= tol;
}
}  // namespace

// Opposite corners are read, so a clear that stops short of the last row or column would show up.
TEST_F(RenderTest, EmptyWorldShowsTheCameraBackground) {
    render();
    EXPECT_EQ(at(0, 0), kBackground);
    EXPECT_EQ(at(kWidth - 1, kHeight - 1), kBackground);
}

// The left edge follows from 160 + (2 - 0.5) * 30 = 205 and the bottom one from 90 + (1 - 0.5) *
// 30 = 105; y grows upwards in the frame. The samples keep a pixel or more away from the edges, so
// rounding there does not decide the result.
TEST_F(RenderTest, SpriteAppearsWhereTheCameraPutsItWorldUnitsToPixels) {
    add_sprite({2, 1, 0}, kRed, 1);
    render();
    // 30 px a unit around the centre (160, 90): the unit square around (2, 1) covers
    // x 205..234 and y 105..134.
    EXPECT_EQ(at(220, 120), kRed);
    EXPECT_EQ(at(206, 106), kRed);
    EXPECT_EQ(at(233, 133), kRed);
    // Two pixels beyond each of the four sides, which fails if the sprite is drawn too large or
    // shifted.
    EXPECT_EQ(at(203, 120), kBackground);
    EXPECT_EQ(at(236, 120), kBackground);
    EXPECT_EQ(at(220, 103), kBackground);
    EXPECT_EQ(at(220, 136), kBackground);
}

TEST_F(RenderTest, TheCameraPositionIsTheViewCentre) {
    add_sprite({0, 0, 0}, kGreen, 1);
    // With the camera at (1, -1) the origin lies at (-1, +1) from the view centre, which is pixel
    // (160 - 30, 90 + 30) = (130, 120).
    camera->game_object().transform().set_position({1, -1, -10});
    render();
    EXPECT_EQ(at(160, 90), kBackground);
    EXPECT_EQ(at(130, 120), kGreen);  // the sprite sits one unit left and up of the centre
    // The helper has to follow the camera as well: world (0, 0) is no longer the middle of the
    // frame, which has just been found empty.
    EXPECT_EQ(at_world({0, 0}), kGreen);
}

// The size is half the view height in world units: 90 px / 1.5 = 60 px a unit, where the 30 px
// used elsewhere means a size of 3. The unit sprite now reaches 30 px from the centre, so 28 is
// inside and 32 outside.
TEST_F(RenderTest, OrthographicSizeZooms) {
    add_sprite({0, 0, 0}, kRed, 1);
    camera->orthographic_size = 1.5f;  // 60 px a unit
    render();
    EXPECT_EQ(at(160 + 28, 90 + 28), kRed);
    EXPECT_EQ(at(160 + 32, 90), kBackground);
}

// Scale has to be applied before rotation. Turned upright, the sprite reaches 45 px up and 7.5 px
// sideways, so 40 up is red and 20 sideways is not; without the rotation both samples would give
// the opposite result.
TEST_F(RenderTest, RotationAndScaleOfTheObjectApply) {
    auto& r = add_sprite({0, 0, 0}, kRed, 1);
    r.game_object().transform().set_local_scale({3, 0.5f, 1});
    r.game_object().transform().set_local_rotation(90);  // now 0.5 wide, 3 tall
    render();
    EXPECT_EQ(at(160, 90 + 40), kRed);
    EXPECT_EQ(at(160 + 20, 90), kBackground);
}

// Each row: the first sprite is made first, then the second; which one shows where they overlap.
struct SortCase {
    const char* first_layer;
    int first_order;
    const char* second_layer;
    int second_order;
    // False also for a full tie in layer and order, since then the sprite made later covers the
    // earlier one.
    bool first_on_top;
};

// Names the case in test output, e.g. "Buildings/0 under GUI/-100".
void PrintTo(const SortCase& c, std::ostream* os) {
    *os << c.first_layer << "/" << c.first_order << (c.first_on_top ? " over " : " under ") << c.second_layer
        << "/" << c.second_order;
}

// Joins the drawing fixture with gtest's parameter interface, so each row runs as a test of its
// own with a fresh fixture.
class SortingTest : public RenderTest, public ::testing::WithParamInterface<SortCase> {};

// Both sprites are opaque, equally large and in the same place, so the centre pixel has the colour
// of whichever is drawn last.
TEST_P(SortingTest, LayerThenOrderThenSceneOrder) {
    const SortCase c = GetParam();
    add_sprite({0, 0, 0}, kRed, 2, c.first_layer, c.first_order);
    add_sprite({0, 0, 0}, kBlue, 2, c.second_layer, c.second_order);
    render();
    EXPECT_EQ(at(160, 90), c.first_on_top ? kRed : kBlue);
}

// The layer outweighs the order: overEverything at -100 still covers GUI at 100. Within one layer
// the higher order wins, and on a tie the later sprite. An unknown layer name is accepted: it lies
// above Background and does not beat a later Default sprite of the same order. "Efects" is the
// spelling the layer is looked up by.
INSTANTIATE_TEST_SUITE_P(Cases, SortingTest,
                         ::testing::Values(SortCase{"Buildings", 0, "Ground", 0, true},
                                           SortCase{"Ground", 0, "Buildings", 0, false},
                                           SortCase{"overEverything", -100, "GUI", 100, true},
                                           SortCase{"Efects", 0, "Hooks", 50, true},
                                           SortCase{"Default", 5, "Default", 2, true},
                                           SortCase{"Default", 2, "Default", 5, false},
                                           SortCase{"Default", 0, "Default", 0, false},
                                           SortCase{"no such layer", 0, "Default", 0, false},
                                           SortCase{"Background", 0, "no such layer", 0, false}),
                         [](const ::testing::TestParamInfo<SortCase>& info) {
                             // gtest wants unique suffixes made of letters, digits and
                             // underscores. The index makes them unique, since layer pairs repeat,
                             // and the loop below replaces the rest: the row with index 7 becomes
                             // "7_no_such_layer_under_Default".
                             std::string n = std::to_string(info.index) + "_" + info.param.first_layer +
                                             (info.param.first_on_top ? "_over_" : "_under_") +
                                             info.param.second_layer;
                             // std::isalnum is undefined for negative values other than EOF, and
                             // plain char may be signed, hence the cast.
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

// Two sprites of one layer and order overlapping, the upper one made last: in scene order
// it covers the lower one; sorted by y the lower one stands in front. Other draw orders
// still win over height.
TEST_F(RenderTest, SortingByYPutsWhatStandsLowerInFront) {
    // Red spans y -1.5..0.5 and blue -0.5..1.5, so both cover the origin that the checks read.
    add_sprite({0, -0.5f, 0}, kRed, 2, "Buildings", 97);
    add_sprite({0, 0.5f, 0}, kBlue, 2, "Buildings", 97);
    render();
    EXPECT_EQ(at_world({0, 0}), kBlue);
    // The scene stays as it is and only the camera setting differs between the two frames, so the
    // swap comes from sorting by y alone.
    camera->sort_by_y = true;
    render();
    EXPECT_EQ(at_world({0, 0}), kRed);
    // Green has the highest y, which would put it behind the other two; order 98 against 97 brings
    // it to the front all the same.
    add_sprite({0, 0.6f, 0}, kGreen, 2, "Buildings", 98);
    render();
    EXPECT_EQ(at_world({0, 0}), kGreen);
}

TEST(SortingLayers, TheGameLayersKeepTheirRelativeOrder) {
    const char* order[] = {"Background", "Ground", "Default", "Buildings", "Hooks", "Efects", "GUI", "overEverything"};
    // Comparing neighbours is enough to prove the whole chain, and it leaves the actual index
    // values free to change. The loop starts at 1 because each entry is checked against the one
    // before it.
    for (size_t i = 1; i < std::size(order); ++i)
        EXPECT_LT(engine::sorting_layer_index(order[i - 1]), engine::sorting_layer_index(order[i])) << order[i];
}

TEST_F(RenderTest, ColourTintsAndAlphaBlends) {
    auto& white = add_sprite({-2, 0, 0}, kWhite, 1);
    // The tint multiplies the texel: white times (1, 0, 0) keeps the red channel and clears the
    // others.
    white.color = {1, 0, 0, 1};
    auto& half = add_sprite({2, 0, 0}, kWhite, 1);
    half.color = {1, 1, 1, 0.5f};
    render();
    EXPECT_EQ(at_world({-2, 0}), kRed);
    // Half white over the background.
    EXPECT_TRUE(near(at_world({2, 0}), {(255 + 20) / 2, (255 + 40) / 2, (255 + 60) / 2, 255}, 3))
        << at_world({2, 0});
}

TEST_F(RenderTest, FlashMixOneWithWhiteFlashColourTurnsTheSpriteWhite) {
    auto& r = add_sprite({0, 0, 0}, kBlue, 1);
    auto& other = add_sprite({2, 0, 0}, kBlue, 1);
    // Values set through material() have to stay with this renderer. The second blue sprite is
    // there to show a leak: if both wrote to one shared material, it would turn white too.
    r.material().set_color("_FlashColor", {1, 1, 1, 1});
    r.material().set_float("_FlashMix", 1);
    render();
    EXPECT_EQ(at_world({0, 0}), kWhite);
    EXPECT_EQ(at_world({2, 0}), kBlue) << "a flash on one renderer leaves the others alone";
    (void)other;
}

// Half way between blue (0, 0, 255) and red (255, 0, 0) is 127.5 in two channels, hence 128 with a
// tolerance. Back at mix 0 the exact blue returns although the flash colour is still set.
TEST_F(RenderTest, FlashMixBlendsTowardsTheFlashColourAndKeepsAlpha) {
    auto& r = add_sprite({0, 0, 0}, kBlue, 1);
    r.material().set_color("_FlashColor", {1, 0, 0, 1});
    r.material().set_float("_FlashMix", 0.5f);
    render();
    EXPECT_TRUE(near(at_world({0, 0}), {128, 0, 128, 255}, 2)) << at_world({0, 0});
    r.material().set_float("_FlashMix", 0);
    render();
    EXPECT_EQ(at_world({0, 0}), kBlue);
}

TEST_F(RenderTest, TweeningFlashMixFlashesOverFrames) {
    auto& r = add_sprite({0, 0, 0}, kBlue, 1);
    r.material().set_color("_FlashColor", {1, 1, 1, 1});
    world->tweens().material_float(r.material(), "_FlashMix", 1, 0.1f);
    // The steps have to outlast the tween's duration of 0.1: twelve of them do so if a frame is at
    // least 0.1 / 12, about 0.0084. White is compared exactly, so the tween must end on 1 and
    // leave the value there.
    for (int i = 0; i < 12; ++i) world->step(engine::World::kHeadlessFrame);
    render();
    EXPECT_EQ(at_world({0, 0}), kWhite);
}

// Shared by the tests of the cover. Scenes in these tests may hold the background and pure red
// sprites only, because covered_pixels() takes every other colour for cover.
class TransitionTest : public RenderTest {
protected:
    // Adds one more pass component on every call, so call it once per test. The returned reference
    // points into the material that the component holds by shared pointer: it allows changes
    // between frames, but ends with material.reset() if nobody else holds the material.
    engine::Material& pass(float cutoff, float fade) {
        auto& p = camera->game_object().add_component<engine::FullScreenPass>();
        p.material = std::make_shared<engine::Material>("transition");
        p.material->set_float("_Cutoff", cutoff);
        p.material->set_float("_Fade", fade);
        return *p.material;
    }
    // Matches colours exactly, so a scene pixel that is only slightly blended counts as covered as
    // well.
    int covered_pixels() const {
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) n += at(x, y) != kBackground && at(x, y) != Rgba{255, 0, 0, 255};
        return n;
    }
};

TEST_F(TransitionTest, CutoffOneCoversEveryPixel) {
    add_sprite({0, 0, 0}, kRed, 2);
    pass(1, 1);
    render();
    // The cover's colour is not fixed here: the corner pixel sets it, and the rest of the frame
    // has to agree with it.
    const Rgba cover = at(0, 0);
    EXPECT_NE(cover, kBackground);
    // Every seventh pixel each way is enough for a uniform cover, and ASSERT stops at the first
    // mismatch instead of reporting hundreds.
    for (int y = 0; y < kHeight; y += 7)
        for (int x = 0; x < kWidth; x += 7) ASSERT_EQ(at(x, y), cover) << x << "," << y;
    // Neither 160 nor 90 is a multiple of 7, so the grid above misses this point.
    EXPECT_EQ(at(160, 90), cover) << "the sprite is covered too";
}

// Either value at zero hides the cover even with the other at full strength, so each is tried with
// the other at 1. The second frame reuses the material through the reference and needs no new
// pass.
TEST_F(TransitionTest, CutoffZeroOrFadeZeroShowsTheScene) {
    add_sprite({0, 0, 0}, kRed, 2);
    engine::Material& m = pass(0, 1);
    render();
    EXPECT_EQ(covered_pixels(), 0);
    m.set_float("_Cutoff", 1);
    m.set_float("_Fade", 0);
    render();
    EXPECT_EQ(covered_pixels(), 0);
}

// The bounds of 10 and 90 percent leave the shape of the moving edge open. Only the direction is
// fixed: near (0, 0), the bottom left, it is covered, and the opposite corner is still free.
TEST_F(TransitionTest, HalfwayCoversPartOfTheScreenFromTheBottomLeft) {
    pass(0.5f, 1);
    render();
    const int n = covered_pixels();
    EXPECT_GT(n, kWidth * kHeight / 10);
    EXPECT_LT(n, kWidth * kHeight * 9 / 10);
    EXPECT_NE(at(2, 2), kBackground);
    EXPECT_EQ(at(kWidth - 3, kHeight - 3), kBackground);
}

TEST_F(TransitionTest, ADisabledPassOrOneWithoutMaterialDrawsNothing) {
    pass(1, 1);
    auto* p = camera->game_object().get_component<engine::FullScreenPass>();
    p->set_enabled(false);
    render();
    EXPECT_EQ(covered_pixels(), 0);
    // Enabled again before the material goes, so that the second frame tests the missing material
    // and not the disabled state. With cutoff and fade at 1, a pass that did draw would cover the
    // whole frame.
    p->set_enabled(true);
    p->material.reset();
    render();
    EXPECT_EQ(covered_pixels(), 0);
}

TEST_F(RenderTest, PixelArtIsSampledPixelExact) {
    // Two texels, red and green, stretched over two units (30 screen pixels each).
    auto tex = std::make_shared<engine::TextureData>();
    tex->width = 2;
    tex->height = 1;
    // Four bytes a texel, left to right. At one texel a unit with the pivot in the middle, the
    // picture covers x 130..189.
    tex->rgba = {255, 0, 0, 255, 0, 255, 0, 255};
    engine::GameObject& o = world->create_object("pair");
    auto& r = o.add_component<engine::SpriteRenderer>();
    r.sprite = whole_sprite(tex, 1);
    render();
    EXPECT_EQ(at(131, 90), kRed);
    EXPECT_EQ(at(159, 90), kRed);
    // Pixels 159 and 160 touch the border between the texels from both sides. Smooth filtering
    // would mix red and green there, and exact equality would fail.
    EXPECT_EQ(at(160, 90), kGreen);
    EXPECT_EQ(at(188, 90), kGreen);
}

TEST_F(RenderTest, SpriteRectPivotAndFlipPickTheRightTexels) {
    // A 4x2 atlas: left half red, right half green; the sprite cuts out the right half.
    auto tex = std::make_shared<engine::TextureData>();
    tex->width = 4;
    tex->height = 2;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            const bool left = x < 2;
            // Appends texel by texel, so the loops must run row by row with x innermost: each row
            // becomes red, red, green, green.
            tex->rgba.insert(tex->rgba.end(), {uint8_t(left ? 255 : 0), uint8_t(left ? 0 : 255), 0, 255});
        }
    auto s = std::make_shared<engine::Sprite>();
    s->texture = tex;
    // Starts 2 texels from the left and is 2 wide and 2 high. At 2 pixels a unit that makes one
    // world unit, and with the pivot in its corner it covers 0..1 on both axes.
    s->rect = {2, 0, 2, 2};
    s->pivot = {0, 0};  // bottom left at the object
    s->pixels_per_unit = 2;
    engine::GameObject& o = world->create_object("cut");
    auto& r = o.add_component<engine::SpriteRenderer>();
    r.sprite = s;
    render();
    EXPECT_EQ(at_world({0.5f, 0.5f}), kGreen);
    // A centred pivot would reach half a unit to the left and below, towards these two samples,
    // and sampling the whole atlas would bring in red.
    EXPECT_EQ(at_world({-0.5f, 0.5f}), kBackground);
    EXPECT_EQ(at_world({0.5f, -0.5f}), kBackground);
}

TEST_F(RenderTest, ChangedPixelsAreUploadedAgainWhenTheVersionChanges) {
    auto tex = solid_texture(2, 2, kRed);
    engine::GameObject& o = world->create_object("changing");
    o.add_component<engine::SpriteRenderer>().sprite = whole_sprite(tex, 2);
    render();
    EXPECT_EQ(at(160, 90), kRed);
    // Steps from texel to texel and swaps red for green; blue and alpha already have the right
    // values.
    for (size_t i = 0; i < tex->rgba.size(); i += 4) {
        tex->rgba[i] = 0;
        tex->rgba[i + 1] = 255;
    }
    // Writing into rgba does not announce itself. Code that changes pixels of a texture already
    // drawn has to raise the version, as here, to have them uploaded again.
    tex->version++;
    render();
    EXPECT_EQ(at(160, 90), kGreen);
}

// Two separate switches, one on the whole object and one on the component. Each sprite uses one of
// them, so a failing sample tells which switch is ignored.
TEST_F(RenderTest, InactiveObjectsAndDisabledRenderersAreNotDrawn) {
    auto& a = add_sprite({-2, 0, 0}, kRed, 1);
    auto& b = add_sprite({2, 0, 0}, kRed, 1);
    a.game_object().set_active(false);
    b.set_enabled(false);
    render();
    EXPECT_EQ(at_world({-2, 0}), kBackground);
    EXPECT_EQ(at_world({2, 0}), kBackground);
}

TEST_F(RenderTest, SpritesSharingATextureAreDrawnInOneCall) {
    auto tex = solid_texture(4, 4, kRed);
    auto sprite = whole_sprite(tex, 40);
    for (int i = 0; i < 100; ++i) {
        engine::GameObject& o = world->create_object("many");
        // Each sprite is 4 / 40 = 0.1 units wide and they stand 0.08 apart from x -4 to 3.92. The
        // view reaches about 5.3 units either way, so none is out of sight and all 100 quads are
        // due.
        o.transform().set_position({-4.0f + 0.08f * i, 0, 0});
        o.add_component<engine::SpriteRenderer>().sprite = sprite;
    }
    render();
    EXPECT_EQ(renderer->stats().quads, 100);
    // One shared texture with the same layer, order and material lets the quads go out together; a
    // batch broken between two sprites would raise this count.
    EXPECT_EQ(renderer->stats().draw_calls, 1);
}

TEST_F(RenderTest, FramesWithoutAMainCameraShowBlack) {
    // The main camera is found by its tag, so changing the tag is enough to leave the world
    // without one. The background colour belongs to the camera, which is why black is expected
    // here and not kBackground.
    camera->game_object().set_tag("Untagged");
    add_sprite({0, 0, 0}, kRed, 6);
    render();
    EXPECT_EQ(at(160, 90), (Rgba{0, 0, 0, 255}));
}

// A material only works in its own place. The pass is added by hand because pass() gives it a
// "transition" material, while this test needs the two kinds swapped.
TEST_F(TransitionTest, APassWithASpriteMaterialOrASpriteWithTheCoverMaterialDrawsNoCover) {
    auto& r = add_sprite({0, 0, 0}, kRed, 2);
    r.set_shared_material(std::make_shared<engine::Material>("transition"));
    auto& p = camera->game_object().add_component<engine::FullScreenPass>();
    p.material = std::make_shared<engine::Material>("sprite");
    render();
    EXPECT_EQ(covered_pixels(), 0);
    EXPECT_EQ(at(160, 90), kRed) << "the sprite draws with the sprite look";
}

// A window keeps its picture when the world would draw the same frame again; any change
// of place, colour, picture version or look counts.
TEST_F(RenderTest, AFrameIsUnchangedOnlyWhileNothingDrawnChanges) {
    engine::SpriteRenderer& s = add_sprite({0, 0, 0}, {200, 30, 30, 255});
    // The sprite holds its texture as const, and the cast gives the test a way to raise the
    // version later.
    auto tex = std::const_pointer_cast<engine::TextureData>(s.sprite->texture);
    render();
    const gl::Viewport vp = target->viewport();
    EXPECT_TRUE(renderer->unchanged(*world, vp));
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    // The rows build on each other: none is undone before the next. The lambdas hold s and tex by
    // reference and therefore may run only inside this test.
    const Change changes[] = {
        {"moved", [&] { s.game_object().transform().set_position({1, 0, 0}); }},
        {"tinted", [&] { s.color = {1, 1, 1, 0.5f}; }},
        {"new pixels", [&] { ++tex->version; }},
        {"flashed", [&] { s.material().set_float("_FlashMix", 0.5f); }},
        {"another sprite", [&] { add_sprite({-1, 0, 0}, {0, 0, 200, 255}); }},
    };
    for (const auto& c : changes) {
        c.make();
        EXPECT_FALSE(renderer->unchanged(*world, vp)) << c.what;
        // Draws the change and so sets a new base for comparison; without it the next row would
        // count as changed whatever it did.
        render();
        EXPECT_TRUE(renderer->unchanged(*world, vp)) << "after drawing: " << c.what;
    }
    // The "flashed" row has already set 0.5, so this shows that values are compared and not the
    // mere act of writing.
    s.material().set_float("_FlashMix", 0.5f);
    EXPECT_TRUE(renderer->unchanged(*world, vp)) << "the same value written again";
    EXPECT_FALSE(renderer->unchanged(*world, {0, 0, kWidth / 2, kHeight / 2})) << "another viewport";
}

// A picture of 4 pixels a unit stands on a grid of quarter units: placed 0.1 right of the
// centre it is drawn at the centre, placed 0.2 right it is drawn a quarter unit right.
TEST_F(RenderTest, PicturesAreDrawnOnTheirOwnPixelGrid) {
    // 0.1 is 0.4 of a grid step and rounds to 0. Drawn unrounded, the square would start 3 px
    // further right, at 148, and both samples below would fail.
    engine::SpriteRenderer& s = add_sprite({0.1f, 0, 0}, kRed, 1);
    render();
    // The unit square around the centre (160, 90) covers x 145..174.
    EXPECT_EQ(at(146, 90), kRed);
    EXPECT_EQ(at(176, 90), kBackground);
    s.game_object().transform().set_position({0.2f, 0, 0});
    render();
    // A quarter unit (7.5 pixels) right: x 152.5..182.5.
    EXPECT_EQ(at(150, 90), kBackground);
    // 0.2 is 0.8 of a step and rounds to one step, 0.25. Unrounded, the shift would be 6 px and
    // the square would end at 180, so this pixel tells the two apart.
    EXPECT_EQ(at(181, 90), kRed);
}
