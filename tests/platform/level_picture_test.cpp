// What a level looks like on screen while it is played: fixture levels run in the real
// game and are drawn off-screen through the GLES renderer, and pixel facts are checked
// at the points where the pieces stand. Colours are judged by kind (energy yellow, water
// blue, white, ...) rather than exactly, because the theme's light and shade lie over
// the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "effects/snow_effect_controller.hpp"
#include "scenes/year_splash_script.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "platform/gl/label_texts.hpp"
#include "platform/gl/offscreen_context.hpp"
#include "platform/gl/render_target.hpp"
#include "platform/gl/renderer.hpp"
#include "support/play_world.hpp"

using namespace qx;
using engine::Vec2;
using engine::Vec3;
using qx::testing::play_fixture;
using qx::testing::PlayWorld;

namespace {

struct Colour {
    int r, g, b;
};

using Kind = std::function<bool(Colour)>;

// The art's energy yellows and oranges, not the sand or the pale stone.
const Kind kEnergy = [](Colour c) { return c.r > 220 && c.g > 120 && c.b < 110; };
const Kind kWater = [](Colour c) { return c.b > 160 && c.b > c.r + 80; };
const Kind kWhite = [](Colour c) { return c.r > 225 && c.g > 225 && c.b > 225; };
const Kind kGreen = [](Colour c) { return c.g > c.r + 40 && c.g > c.b + 30; };
const Kind kRed = [](Colour c) { return c.r > 180 && c.g < 110 && c.b < 130; };
const Kind kViolet = [](Colour c) { return c.b > c.r + 30 && c.b > c.g + 80; };

// A rectangle of world space around a centre.
struct Area {
    Vec2 centre, half;
};

class LevelPictures : public ::testing::Test {
protected:
    // Half the game's 1280 x 720: 60 pixels a unit, three to an art pixel.
    static constexpr int kWidth = 640, kHeight = 360;

    static void SetUpTestSuite() {
        context = gl::OffscreenContext::create(context_error);
        if (!context) return;
        renderer = std::make_unique<gl::Renderer>(std::make_unique<gl::LabelTexts>());
        target = std::make_unique<gl::RenderTarget>(kWidth, kHeight);
    }
    static void TearDownTestSuite() {
        target.reset();
        renderer.reset();
        context.reset();
    }
    void SetUp() override { ASSERT_TRUE(context) << context_error; }

    static void Open(PlayWorld& w, const std::string& fixture) {
        w.add_level("Level", play_fixture(fixture));
        w.open("Level");
        DismissYearScreen(w);
    }
    // The year screen covers the view in a level's first seconds; these tests look at
    // the level under it.
    static void DismissYearScreen(PlayWorld& w) {
        if (auto* year = w.world.find_object_of_type<YearSplashScript>()) w.world.destroy_immediate(year->game_object());
    }

    void render(PlayWorld& w) {
        target->bind();
        renderer->render(w.world, target->viewport());
        pixels = target->read_pixels();
        view = w.world.main_camera()->view_rect();
    }

    Colour at(Vec2 p) const {
        const int x = std::clamp(static_cast<int>((p.x - view.x) / view.width * kWidth), 0, kWidth - 1);
        const int y = std::clamp(static_cast<int>((p.y - view.y) / view.height * kHeight), 0, kHeight - 1);
        const uint8_t* c = &pixels[(static_cast<size_t>(kHeight - 1 - y) * kWidth + static_cast<size_t>(x)) * 4];
        return {c[0], c[1], c[2]};
    }

    // How many frame pixels of `area` are of `kind`.
    int count(Area area, const Kind& kind) const {
        int n = 0;
        const float step = view.height / kHeight;
        for (float y = area.centre.y - area.half.y; y < area.centre.y + area.half.y; y += step)
            for (float x = area.centre.x - area.half.x; x < area.centre.x + area.half.x; x += step) n += kind(at({x, y}));
        return n;
    }

    // The frame pixels of an area, to compare two frames.
    std::vector<uint8_t> grab(Area area) const {
        std::vector<uint8_t> out;
        const float step = view.height / kHeight;
        for (float y = area.centre.y - area.half.y; y < area.centre.y + area.half.y; y += step)
            for (float x = area.centre.x - area.half.x; x < area.centre.x + area.half.x; x += step) {
                const Colour c = at({x, y});
                out.insert(out.end(), {static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g), static_cast<uint8_t>(c.b)});
            }
        return out;
    }

    // A pixel of a tile's art (24 x 24, row 0 at the top) on screen.
    static Vec2 TilePixel(PlayWorld& w, int cx, int cy, int px, int py) {
        const Vec3 c = w.cell(cx, cy);
        return {c.x - 0.6f + (static_cast<float>(px) + 0.5f) / 20, c.y + 0.6f - (static_cast<float>(py) + 0.5f) / 20};
    }
    static Area Tile(PlayWorld& w, int cx, int cy, float half = 0.45f) {
        const Vec3 c = w.cell(cx, cy);
        return {{c.x, c.y}, {half, half}};
    }
    static Area Around(Vec3 p, float half) { return {{p.x, p.y}, {half, half}}; }

    // Steps frame by frame for `seconds`, drawing each, and keeps the most pixels of
    // `kind` that `area` showed in one frame.
    int most_over(PlayWorld& w, float seconds, Area area, const Kind& kind) {
        int most = 0;
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            w.frames(1);
            render(w);
            most = std::max(most, count(area, kind));
        }
        return most;
    }

    std::vector<uint8_t> pixels;
    engine::Rect view;
    static inline std::unique_ptr<gl::OffscreenContext> context;
    static inline std::unique_ptr<gl::Renderer> renderer;
    static inline std::unique_ptr<gl::RenderTarget> target;
    static inline std::string context_error;
};

// The pixel (2, 21) of a tile's lower left corner, and (21, 21) of its lower right, that
// every build marker state paints and no tower in hand covers.
constexpr int kNear = 2, kFar = 21, kLow = 21;

}  // namespace

TEST_F(LevelPictures, TilesShowTheResourceTheyHoldInItsColoursAndEmptyTilesShowNeither) {
    PlayWorld w;
    Open(w, "pictures.toml");
    w.seconds(0.5f);
    render(w);
    EXPECT_GT(count(Tile(w, 2, 2), kEnergy), 40);
    EXPECT_EQ(count(Tile(w, 2, 2), kWater), 0);
    EXPECT_GT(count(Tile(w, 4, 1), kWater), 40);
    EXPECT_EQ(count(Tile(w, 4, 1), kEnergy), 0);
    EXPECT_GT(count(Tile(w, 0, 3), kWater), 40);
    EXPECT_EQ(count(Tile(w, 1, 2), kEnergy) + count(Tile(w, 1, 2), kWater), 0);
}

TEST_F(LevelPictures, ANeedMarkerLightsInItsKindsColourWhenTheNeedIsMet) {
    PlayWorld w;
    Open(w, "pictures.toml");
    HouseScript* home = w.house("home");
    ASSERT_NE(home, nullptr);
    const Vec3 at = home->game_object().transform().position() + Vec3{0, 0.4f, 0};
    w.seconds(0.5f);
    render(w);
    const Area marker = Around(at, 0.12f);
    EXPECT_EQ(count(marker, kEnergy), 0) << "unmet: a rim of light stone around dark stone";
    const int rimBefore = count(marker, [](Colour c) { return c.r > 130 && c.g > 120 && c.b > 150 && c.b > c.g; });
    EXPECT_GT(rimBefore, 10);

    w.build(0, 1);
    w.drag_to(2, 2);
    w.until([&] { return home->IsPowered(); });
    w.seconds(0.35f);  // the marker's hop is over, its fading at the win not yet begun
    render(w);
    EXPECT_GT(count(marker, kEnergy), 10) << "met: the energy colours";
}

TEST_F(LevelPictures, WhileATowerIsInHandTheTilesCornersTellWhereItMayStand) {
    PlayWorld w;
    Open(w, "pictures.toml");
    w.until([&] { return w.offered(); });
    render(w);
    const Kind face = [](Colour c) { return !kGreen(c) && !kRed(c) && !kWhite(c); };
    EXPECT_TRUE(face(at(TilePixel(w, 2, 2, kNear, kLow)))) << "no marker before a pick";

    w.press(w.button_position());
    w.move(w.cell(0, 1));
    w.frames(2);
    render(w);
    EXPECT_TRUE(kWhite(at(TilePixel(w, 0, 1, kNear, kLow)))) << "the tower may stand here";
    EXPECT_TRUE(kWhite(at(TilePixel(w, 0, 1, kFar, kLow))));
    EXPECT_TRUE(kGreen(at(TilePixel(w, 2, 2, kNear, kLow)))) << "another tile it may be built on";
    EXPECT_TRUE(kGreen(at(TilePixel(w, 2, 2, kFar, kLow))));
    EXPECT_TRUE(face(at(TilePixel(w, 1, 0, kNear, kLow)))) << "an empty tile takes no tower";

    w.move(w.cell(1, 2));
    w.frames(2);
    render(w);
    EXPECT_TRUE(kRed(at(TilePixel(w, 1, 2, kNear, kLow)))) << "the tower may not stand here";
    EXPECT_TRUE(kRed(at(TilePixel(w, 1, 2, kFar, kLow))));
    EXPECT_TRUE(kGreen(at(TilePixel(w, 0, 1, kNear, kLow)))) << "back to a tile it may be built on";

    w.release();
    w.seconds(1.5f);  // the tower flies back to the button
    render(w);
    EXPECT_TRUE(face(at(TilePixel(w, 2, 2, kNear, kLow)))) << "the markers go with the drop";
}

TEST_F(LevelPictures, AShiftingTowerInHandPointsTheArrowsOfItsRow) {
    PlayWorld w;
    Open(w, "pictures.toml");
    w.until([&] { return w.offered(); });
    render(w);
    const Area middle = Tile(w, 2, 1, 0.2f), next = Tile(w, 3, 1, 0.2f);
    EXPECT_LT(count(middle, kWhite), 3);
    w.press(w.button_position());
    w.move(w.cell(0, 1));  // energy: the horizontal tower may stand there, so the row shows its move
    w.frames(2);
    render(w);
    EXPECT_GT(count(middle, kWhite), 20);
    EXPECT_GT(count(next, kWhite), 20);
    EXPECT_LT(count(Tile(w, 2, 0, 0.2f), kWhite), 3) << "the row below stays";
}

TEST_F(LevelPictures, APickedTowerFlashesWhiteAndReturnsToItsColours) {
    PlayWorld w;
    Open(w, "pictures.toml");
    w.until([&] { return w.offered(); });
    w.press(w.button_position());
    w.move(w.cell(2, 1));
    engine::GameObject* tower = w.spawner().draggedTowerInstance.get();
    ASSERT_NE(tower, nullptr);
    // The column of the tower's body, 0.3 above its foot.
    const Area body = Around(tower->transform().position() + Vec3{0, 0.3f, 0}, 0.08f);
    const int whitest = most_over(w, 0.25f, body, kWhite);
    EXPECT_GT(whitest, 20);
    w.seconds(0.5f);
    render(w);
    EXPECT_EQ(count(body, kWhite), 0);
}

TEST_F(LevelPictures, TheWinBubbleAppearsBesideTheHouse) {
    PlayWorld w;
    Open(w, "pictures.toml");
    HouseScript* home = w.house("home");
    ASSERT_NE(home, nullptr);
    // The bubble's round middle, once risen: 0.44 right of and 0.2 below the house,
    // 0.3 up, and the picture's middle 0.2 right and 0.43 above its pivot.
    const Vec3 centre = home->game_object().transform().position() + Vec3{0.64f, 0.53f, 0};
    w.seconds(0.5f);
    render(w);
    EXPECT_LT(count(Around(centre, 0.1f), kWhite), 5);
    w.build(0, 1);
    w.drag_to(2, 2);
    w.until([&] { return w.world.find("BubbleSmile(Clone)") != nullptr; });
    engine::GameObject* bubble = w.world.find("BubbleSmile(Clone)");
    ASSERT_NE(bubble, nullptr) << "the win shows no bubble";
    auto* sr = bubble->get_component<engine::SpriteRenderer>();
    w.until([&] { return sr->color.a > 0.99f; });
    w.seconds(0.1f);
    render(w);
    EXPECT_GT(count(Around(centre, 0.1f), kWhite), 30);
}

TEST_F(LevelPictures, TheLidCoversTheButtonFlashesWhiteWhenATowerComesAndFliesOff) {
    PlayWorld w;
    Open(w, "pictures.toml");
    w.seconds(1);
    render(w);
    const Area button = Around(w.button_position(), 0.45f);
    EXPECT_GT(count(button, kEnergy), 300) << "the lid's warning stripes";
    // The hand-over 3.25 s into the level flashes the lid white, then it flies away.
    const int whitest = most_over(w, 2.6f, button, kWhite);
    EXPECT_GT(whitest, 1000);
    w.seconds(1);
    render(w);
    EXPECT_LT(count(button, kEnergy), 20) << "the lid is gone, the tower shows";
    EXPECT_GT(count(button, [](Colour c) { return c.g > c.r + 30 && c.b > c.r; }), 20)
        << "the horizontal tower's teal head";
}

TEST_F(LevelPictures, TheRestartButtonIsGreyUntilATurnCanBeTakenBack) {
    PlayWorld w;
    Open(w, "pictures.toml");
    const Area button = Around(w.restart().game_object().transform().position(), 0.5f);
    w.seconds(0.5f);
    render(w);
    EXPECT_EQ(count(button, kRed), 0);
    w.build(0, 1);
    w.until([&] { return w.restart().interactable; });
    w.frames(1);
    render(w);
    EXPECT_GT(count(button, kRed), 1000);
}

TEST_F(LevelPictures, TheRestartHintRunsAGlintOverTheButtonAndFlashesIt) {
    PlayWorld w;
    Open(w, "stuck.toml");
    engine::GameObject* hint = w.gm->restartFlareFx.get();
    ASSERT_NE(hint, nullptr);
    const Area button = Around(w.restart().game_object().transform().position(), 0.5f);
    w.build(0, 0);
    w.until([&] { return hint->active_in_hierarchy(); });
    const int whitest = most_over(w, 2.5f, button, kWhite);
    hint->set_active(false);
    w.seconds(1.5f);  // a flare under way runs to its end
    render(w);
    const int calm = count(button, kWhite);
    EXPECT_GT(whitest, calm + 1000) << "the button flashes white once the glint has run";
    EXPECT_EQ(most_over(w, 2.5f, button, kWhite), calm) << "no hint, no flash";
}

TEST_F(LevelPictures, TheBeltRunsWhileBoxesMoveAndStandsStillOtherwise) {
    PlayWorld w;
    Open(w, "pictures.toml");
    // The top of the strip, above the highest slot: no box passes there.
    const Vec3 top = w.belt().slots.back()->transform().position() + Vec3{0, 0.5f, 0};
    const Area strip{{top.x, top.y}, {0.25f, 0.08f}};
    w.seconds(2);  // the boxes are coming down
    ASSERT_NE(w.belt().moving, 0);
    render(w);
    const auto a = grab(strip);
    w.frames(7);  // more than one belt frame (0.1 s)
    render(w);
    EXPECT_NE(grab(strip), a);
    w.seconds(3);
    ASSERT_EQ(w.belt().moving, 0);
    render(w);
    const auto b = grab(strip);
    w.seconds(0.5f);
    render(w);
    EXPECT_EQ(grab(strip), b);
}

TEST_F(LevelPictures, EachBoxShowsTheTowerItBrings) {
    PlayWorld w;
    Open(w, "pictures.toml");
    w.seconds(4);  // the horizontal tower is on the button, the arc and the up tower wait above
    render(w);
    const Area arc = Around(w.belt().slots[1]->transform().position(), 0.35f);
    const Area up = Around(w.belt().slots[2]->transform().position(), 0.35f);
    EXPECT_GT(count(arc, kEnergy), 40);
    EXPECT_EQ(count(arc, kWater), 0);
    EXPECT_GT(count(up, kWater), 40);
    EXPECT_EQ(count(up, kEnergy), 0);
}

TEST_F(LevelPictures, AWrappingBoardShowsChevronsOnItsRim) {
    for (const bool loops : {false, true}) {
        PlayWorld w;
        Open(w, loops ? "loop.toml" : "pictures.toml");
        w.seconds(0.5f);
        render(w);
        const Vec3 left = w.cell(0, 1) - Vec3{0.6f, 0, 0}, right = w.cell(4, 2) + Vec3{0.6f, 0, 0};
        const Vec3 top = w.cell(1, 3) + Vec3{0, 0.6f, 0}, bottom = w.cell(3, 0) - Vec3{0, 0.6f, 0};
        for (const Vec3& edge : {left, right, top, bottom}) {
            const int violet = count(Around(edge, 0.15f), kViolet);
            if (loops) {
                EXPECT_GT(violet, 10) << edge.x << " " << edge.y;
            } else {
                EXPECT_EQ(violet, 0) << edge.x << " " << edge.y;
            }
        }
    }
}

// Each theme shows its ground around the board and its stone on the tiles; winter levels
// snow over the view.
TEST_F(LevelPictures, EachThemeWearsItsGroundAndTilesAndWinterSnows) {
    struct Case {
        int level;
        std::string settings;
        std::function<bool(Colour)> ground, tile;
    };
    const auto greenish = [](Colour c) { return c.g > c.r + 30 && c.g > c.b + 30; };
    const auto sandy = [](Colour c) { return c.r > 120 && c.r > c.g + 20 && c.g > c.b + 30; };
    const auto dull = [](Colour c) { return c.r < 130 && std::abs(c.r - c.b) < 40 && c.g < c.b; };
    const auto snowy = [](Colour c) { return c.r > 150 && c.g > 190 && c.b > 215 && c.b > c.r + 25; };
    const auto icy = [](Colour c) { return c.r > 200 && c.g > 225 && c.b > 240; };
    const auto stone = [](Colour c) { return c.r > 130 && c.r < 175 && c.b > c.g; };
    const auto pale = [](Colour c) { return c.r > 175 && c.b > 190 && c.b > c.g; };
    const Case cases[] = {{3, "", greenish, stone},
                          {50, "", sandy, sandy},
                          {70, "", dull, pale},
                          {3, "windDirection = [1, 0]", snowy, icy}};
    for (const Case& c : cases) {
        PlayWorld w;
        w.add_quick("Level", c.level, c.settings);
        w.open("Level");
        DismissYearScreen(w);
        w.seconds(3);
        render(w);
        // The average colour of a patch of ground left of the board, and of an empty tile.
        auto average = [&](Area a) {
            long r = 0, g = 0, b = 0, n = 0;
            const auto px = grab(a);
            for (size_t i = 0; i + 2 < px.size(); i += 3, ++n) {
                r += px[i];
                g += px[i + 1];
                b += px[i + 2];
            }
            return Colour{static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
        };
        const Colour ground = average({{-3.7f, 0.4f}, {0.3f, 0.8f}});
        const Colour tile = average(Tile(w, 0, 1, 0.4f));
        EXPECT_TRUE(c.ground(ground)) << "level " << c.level << " " << c.settings << ": ground " << ground.r << ","
                                      << ground.g << "," << ground.b;
        EXPECT_TRUE(c.tile(tile)) << "level " << c.level << " " << c.settings << ": tile " << tile.r << "," << tile.g
                                  << "," << tile.b;

        // The snow is drawn: hiding the emitter changes the picture, on winter levels only.
        SnowEffectController* snow = w.gm->snowEffectController.get();
        ASSERT_NE(snow, nullptr);
        const Area view{{0, 0}, {5, 2.9f}};
        const auto with = grab(view);
        const bool active = snow->game_object().active_in_hierarchy();
        EXPECT_EQ(active, !c.settings.empty());
        snow->game_object().set_active(false);
        render(w);
        const auto without = grab(view);
        size_t changed = 0;
        for (size_t i = 0; i < with.size(); i += 3) changed += with[i] != without[i] || with[i + 2] != without[i + 2];
        if (active) {
            EXPECT_GT(changed, 300u) << "flakes over the view";
        } else {
            EXPECT_EQ(changed, 0u);
        }
    }
}
