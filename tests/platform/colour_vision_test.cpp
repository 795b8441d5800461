// Nothing the player must tell apart is told by colour alone: each pair of looks, drawn
// as the game draws it and turned to grey and to protanopia, deuteranopia and
// tritanopia, still differs clearly in lightness over a good part of what changed
// between the two (in shape or in light). The pairs: energy and water on a free tile and
// as need markers, a need marker unlit and lit, the build markers' allowed and refused
// looks and the tile under the tower allowed and refused, the restart button ready and
// greyed, and the five themes' grounds two by two.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "board/build_marker.hpp"
#include "effects/ground_spawner.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "frame_capture.hpp"
#include "engine/render/colour_vision.hpp"
#include "support/play_world.hpp"

using qx::testing::DrawFrame;
using qx::testing::FramePixels;
using qx::testing::Pixel;
using qx::testing::PlayWorld;

namespace {

constexpr int kChanged = 12;        // a channel step that makes a pixel differ at all
constexpr float kClearStep = 15;    // a lightness step (CIE L*) anyone sees
constexpr float kClearShare = 0.3f; // of the pixels that differ, this many clearly
constexpr float kLeastShare = 0.02f;  // and at least this share of the region

struct Look {
    FramePixels frame;
    engine::Vec2 centre;
};

struct Pair {
    std::string what;
    Look a, b;
    engine::Vec2 half;  // the region around each centre, in world units
};

engine::Rgb8 Of(Pixel p) { return {static_cast<uint8_t>(p.r), static_cast<uint8_t>(p.g), static_cast<uint8_t>(p.b)}; }

// The share of the region's differing pixels that differ clearly in lightness under
// `vision`, and the share of the whole region they make; empty when nothing differs.
struct Difference {
    int region = 0, changed = 0, clear = 0;
    bool Clear() const { return clear >= kClearShare * changed && clear >= kLeastShare * region && changed > 0; }
};

Difference Compare(const Pair& p, engine::Vision vision) {
    Difference d;
    const float step = p.a.frame.view.height / static_cast<float>(p.a.frame.height);
    for (float y = -p.half.y + step / 2; y < p.half.y; y += step) {
        for (float x = -p.half.x + step / 2; x < p.half.x; x += step) {
            const Pixel a = p.a.frame.at_world({p.a.centre.x + x, p.a.centre.y + y});
            const Pixel b = p.b.frame.at_world({p.b.centre.x + x, p.b.centre.y + y});
            ++d.region;
            if (std::abs(a.r - b.r) <= kChanged && std::abs(a.g - b.g) <= kChanged && std::abs(a.b - b.b) <= kChanged)
                continue;
            ++d.changed;
            const float la = engine::lightness(engine::simulate(Of(a), vision));
            const float lb = engine::lightness(engine::simulate(Of(b), vision));
            if (std::abs(la - lb) >= kClearStep) ++d.clear;
        }
    }
    return d;
}

engine::Vec2 At(const engine::GameObject& o) { return o.transform().position().xy(); }

// A world without the ground's drifting motes, so that two frames differ only where the
// game's looks do.
void StillGround(PlayWorld& w) {
    if (auto* motes = w.world.find_object_of_type<qx::GroundSpawner>()) w.world.destroy_immediate(motes->game_object());
}

const char* kResources = R"(board = """
.  .  home  .  .
.  E  .     W  .
.  .  .     .  .
.  .  .     .  .
"""
[settings]
level = 3
towerPrefab1 = "arc"
[house.home]
needs = ["energy", "water"]
)";

std::vector<Pair> Pairs() {
    std::vector<Pair> pairs;
    {  // energy and water: on free tiles, as a house's need markers
        PlayWorld w;
        w.add_level("Resources", w.folder.write("resources.toml", kResources));
        w.open("Resources");
        StillGround(w);
        w.until([&] { return w.offered(); });
        const FramePixels f = DrawFrame(w.world);
        pairs.push_back({"energy and water on a free tile", {f, w.cell(1, 2).xy()}, {f, w.cell(3, 2).xy()}, {0.5f, 0.5f}});
        qx::HouseScript* home = w.house("home");
        if (home && home->markers.size() == 2) {
            pairs.push_back({"energy and water need markers", {f, At(*home->markers[0])}, {f, At(*home->markers[1])},
                             {0.1f, 0.12f}});
        } else {
            ADD_FAILURE() << "the house shows no two need markers";
        }
    }
    {  // need markers unlit and lit: LVL5 before and after its solution
        PlayWorld w;
        w.open("LVL5");
        StillGround(w);
        w.until([&] { return w.offered(); });
        const FramePixels before = DrawFrame(w.world);
        for (const auto& c : {std::pair{2, 1}, std::pair{3, 1}, std::pair{2, 2}}) w.build(c.first, c.second);
        w.seconds(0.6f);  // the houses' flashes over
        const FramePixels after = DrawFrame(w.world);
        qx::HouseScript* ham = w.house("ham");
        qx::HouseScript* mill = w.house("mill");
        if (ham && mill && !ham->markers.empty() && mill->markers.size() == 2) {
            const engine::Vec2 energy = At(*ham->markers[0]), water = At(*mill->markers[1]);
            pairs.push_back({"energy need marker unlit and lit", {before, energy}, {after, energy}, {0.1f, 0.12f}});
            pairs.push_back({"water need marker unlit and lit", {before, water}, {after, water}, {0.1f, 0.12f}});
        } else {
            ADD_FAILURE() << "LVL5's houses show no need markers";
        }
    }
    {  // the build markers and the restart button
        PlayWorld w;
        w.add_quick("LVL3", 3);
        w.open("LVL3");
        StillGround(w);
        w.until([&] { return w.offered(); });
        qx::BuildMarker* marker = w.tile(1, 1).buildMarker.get();
        const engine::Vec2 tile = w.cell(1, 1).xy();
        auto drawn = [&](auto look) {
            look();
            w.frames(1);
            return DrawFrame(w.world);
        };
        const FramePixels allowed = drawn([&] { marker->StartBuild(true, false); });
        const FramePixels refused = drawn([&] { marker->StartBuild(false, false); });
        const FramePixels over = drawn([&] { marker->OverBuild(true); });
        const FramePixels overRefused = drawn([&] { marker->OverBuild(false); });
        marker->CancelBuild();
        pairs.push_back({"build marker allowed and refused", {allowed, tile}, {refused, tile}, {0.6f, 0.6f}});
        pairs.push_back({"tile under the tower allowed and refused", {over, tile}, {overRefused, tile}, {0.6f, 0.6f}});

        engine::Button& restart = w.restart();
        const engine::Vec2 button = At(restart.game_object());
        const FramePixels ready = drawn([&] { restart.interactable = true; });
        const FramePixels greyed = drawn([&] { restart.interactable = false; });
        pairs.push_back({"restart button ready and greyed", {ready, button}, {greyed, button}, {0.6f, 0.6f}});

        // The five grounds, each over the same spot beside the board.
        std::vector<FramePixels> grounds;
        auto* ground = w.gm->ground->get_component<engine::SpriteRenderer>();
        for (const engine::SpriteRef& g : w.gm->grounds) grounds.push_back(drawn([&] { ground->sprite = g; }));
        const engine::Vec2 beside{-4.2f, 0.4f};
        for (size_t i = 0; i < grounds.size(); ++i)
            for (size_t j = i + 1; j < grounds.size(); ++j)
                pairs.push_back({"themes " + std::to_string(i) + " and " + std::to_string(j), {grounds[i], beside},
                                 {grounds[j], beside}, {0.5f, 0.8f}});
    }
    return pairs;
}

}  // namespace

TEST(ColourVision, EveryPairDiffersClearlyInShapeOrLightnessInGreyAndUnderTheThreeDeficiencies) {
    const std::vector<Pair> pairs = Pairs();
    ASSERT_EQ(pairs.size(), 7u + 10u);
    for (const Pair& p : pairs) {
        ASSERT_FALSE(p.a.frame.empty());
        for (const engine::Vision v : engine::kVisions) {
            const Difference d = Compare(p, v);
            EXPECT_TRUE(d.Clear()) << p.what << " under " << engine::vision_name(v) << ": " << d.clear << " of " << d.changed
                                   << " differing pixels differ clearly in lightness, in a region of " << d.region;
        }
    }
}

TEST(ColourVision, AHueAloneIsNotEnoughAndAShapeIs) {
    // Red and green of one lightness read the same in grey and to a protanope or a
    // deuteranope; a mark drawn in one of them reads under every vision.
    const auto flat = [](Pixel c) {
        FramePixels f;
        f.width = f.height = 10;
        f.view = {0, 0, 10, 10};
        for (int i = 0; i < 100; ++i) f.rgba.insert(f.rgba.end(), {uint8_t(c.r), uint8_t(c.g), uint8_t(c.b), 255});
        return f;
    };
    const Pixel red{200, 90, 60}, green{100, 140, 60};
    ASSERT_NEAR(engine::lightness(Of(red)), engine::lightness(Of(green)), 4);
    const Pair hue{"hue", {flat(red), {5, 5}}, {flat(green), {5, 5}}, {5, 5}};
    for (const engine::Vision v : {engine::Vision::grey, engine::Vision::protanopia, engine::Vision::deuteranopia})
        EXPECT_FALSE(Compare(hue, v).Clear()) << engine::vision_name(v);
    FramePixels marked = flat(red);
    for (int i = 0; i < 30; ++i) marked.rgba[static_cast<size_t>(i) * 4] = marked.rgba[static_cast<size_t>(i) * 4 + 1] =
        marked.rgba[static_cast<size_t>(i) * 4 + 2] = 250;
    const Pair shape{"shape", {flat(red), {5, 5}}, {marked, {5, 5}}, {5, 5}};
    for (const engine::Vision v : engine::kVisions) EXPECT_TRUE(Compare(shape, v).Clear()) << engine::vision_name(v);
}

TEST(ColourVision, TheSimulationsKeepGreysAndMoveTheColoursTheyConfuse) {
    for (const engine::Vision v : engine::kVisions) {
        const engine::Rgb8 g = engine::simulate(engine::Rgb8{128, 128, 128}, v);
        EXPECT_NEAR(g.r, 128, 2) << engine::vision_name(v);
        EXPECT_NEAR(g.g, 128, 2) << engine::vision_name(v);
        EXPECT_NEAR(g.b, 128, 2) << engine::vision_name(v);
    }
    // Pure red to a protanope is a dark olive, its red mostly gone.
    const engine::Rgb8 red = engine::simulate(engine::Rgb8{255, 0, 0}, engine::Vision::protanopia);
    EXPECT_LT(std::abs(red.r - red.g), 40);
    EXPECT_LT(engine::lightness(red), engine::lightness(engine::Rgb8{255, 0, 0}));
    EXPECT_EQ(engine::vision_named("tritanopia"), engine::Vision::tritanopia);
    EXPECT_FALSE(engine::vision_named("sepia"));
}
