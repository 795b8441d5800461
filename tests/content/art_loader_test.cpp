// The game's art: every name the game asks for exists, every animation parameter shows,
// and faulty art files are reported line by line.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "art_fixture.hpp"
#include "content/formats/animation_text.hpp"
#include "content/formats/art_loader.hpp"
#include "content/formats/pixel_art.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/world.hpp"

namespace {

using qx::testing::kArt;
using qx::testing::names_in_section;

// Checks the game's real art and the parsers that read it. The suite fixture loads the art once
// into a shared world, and its tests look up sprites directly or run a controller for some frames
// and take the sprite it shows. The names to look for come from the art folder's own list, so a
// name listed there without a drawing fails. The tests at the end skip the fixture and feed short
// faulty texts to the parsers, checking which line each complaint names and what is still loaded.
class GameArt : public qx::testing::LoadedArt {};

}  // namespace

TEST_F(GameArt, LoadsWithoutErrors) {
    std::string all;
    // The messages are joined so that one failure shows every faulty line at once.
    for (const auto& e : report->errors) all += e + "\n";
    EXPECT_TRUE(report->errors.empty()) << all;
    EXPECT_GT(report->sprites, 100);
    EXPECT_GT(report->controllers, 30);
}

TEST_F(GameArt, EverySpriteAndControllerTheGameAsksForIsDrawn) {
    const auto sprites = names_in_section("## Sprites set directly by code");
    const auto controllers = names_in_section("## Animator controllers");
    // A section that yields few or no names would let the loops below pass without checking
    // anything, so the list lengths are tested first.
    ASSERT_GT(sprites.size(), 40u);
    ASSERT_GT(controllers.size(), 30u);
    for (const auto& s : sprites) {
        ASSERT_TRUE(world->assets().has_sprite(s)) << s;
        const engine::SpriteRef sp = world->assets().sprite(s);
        EXPECT_TRUE(sp->texture && sp->rect.width > 0) << s;
    }
    for (const auto& c : controllers) EXPECT_TRUE(world->assets().has_controller(c)) << c;
    // Checked last, so that it also covers the lookups made above.
    EXPECT_TRUE(world->assets().missing().empty());
}

TEST_F(GameArt, ATileIsTwentyFourPixelsAndOnePointTwoUnits) {
    const auto tile = world->assets().sprite("tile/ground");
    EXPECT_EQ(tile->rect.width, 24);
    EXPECT_EQ(tile->rect.height, 24);
    // 24 pixels over 1.2 units comes to 20 pixels per unit; changing either number alone breaks
    // the match between tile art and grid.
    EXPECT_FLOAT_EQ(tile->world_size().x, 1.2f);
}

TEST_F(GameArt, EnergyAndWaterDifferInShapeNotOnlyColour) {
    auto mask = [&](const std::string& name) {
        const auto s = world->assets().sprite(name);
        std::vector<bool> m;
        for (int y = 0; y < s->rect.height; ++y)
            for (int x = 0; x < s->rect.width; ++x) {
                // Finds the alpha byte of a sprite pixel inside the shared texture: row times
                // texture width plus column, four bytes a pixel, alpha fourth. For a sprite at
                // (10, 2) in a texture 64 wide, pixel (1, 1) gives (3 * 64 + 11) * 4 + 3 = 815.
                // The cast makes the multiplication run in size_t.
                const size_t i = (static_cast<size_t>(s->rect.y + y) * s->texture->width + s->rect.x + x) * 4 + 3;
                m.push_back(s->texture->rgba[i] > 0);
            }
        return m;
    };
    const std::pair<const char*, const char*> pairs[] = {{"resource/energy", "resource/water"},
                                                         {"resource/energy_h1", "resource/water_h1"},
                                                         {"resource/energy_hs", "resource/water_hs"},
                                                         {"marker/energy_off", "marker/water_off"},
                                                         {"marker/energy_on", "marker/water_on"}};
    for (const auto& [e, w] : pairs) {
        const auto a = mask(e), b = mask(w);
        // The masks are compared index by index below, so they must be equally long.
        ASSERT_EQ(a.size(), b.size()) << e;
        int differ = 0, either = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            differ += a[i] != b[i];
            either += a[i] || b[i];
        }
        // At least a quarter of the pixels covered by either shape must belong to just one of
        // them. With 100 covered pixels, 25 differing pass (100 >= 100) and 24 fail (96 < 100).
        // Multiplying keeps the sum in whole numbers.
        EXPECT_GE(differ * 4, either) << e << " and " << w << " have almost one outline";
    }
}

// Each row: a controller, the parameters of the look to compare, and a second look that
// must differ from it.
struct LookCase {
    std::string controller;
    // Both run after the object is made active and before the first frame is stepped.
    std::function<void(engine::Animator&)> a, b;
    // Two frames do for most rows; a row sets more where the change takes longer to show.
    int frames = 2;
};

TEST_F(GameArt, EveryAnimationParameterChangesWhatIsDrawn) {
    using A = engine::Animator;
    auto none = [](A&) {};
    // The returned function copies its captures, since it is called long after this one has
    // returned. The name is kept as a pointer, which holds because string literals are passed.
    auto i = [](const char* n, int v) { return [=](A& a) { a.set_integer(n, v); }; };
    auto f = [](const char* n) { return [=](A& a) { a.set_bool(n, true); }; };
    std::vector<LookCase> cases = {
        {"build_marker", none, i("state", 1)},
        {"build_marker", i("state", 1), i("state", 2)},
        {"build_marker", i("state", 2), i("state", 3)},
        {"build_marker", i("state", 1), [](A& a) { a.set_integer("state", 1); a.set_bool("warp", true); }},
        {"build_marker", i("state", 3), [](A& a) { a.set_integer("state", 3); a.set_bool("warp", true); }},
        {"will_power_marker", none, f("blocked")},
        {"will_power_marker", none, i("power", 1)},
        {"will_power_marker", i("power", 1), i("power", -1)},
        {"will_power_marker", i("shift", 4), i("shift", 5)},
        {"will_power_marker", i("shift", 6), i("shift", 7)},
        {"will_power_marker", i("power", 1), i("shift", 4)},
        {"will_power_marker", none, f("bombed")},
        {"will_power_marker", f("blocked"), f("bombed")},
        {"mine", none, i("power", 1)},
        {"mine", i("power", 1), i("power", -1)},
        {"rocket", none, i("power", 1)},
        {"toggle_rocks", none, f("on"), 30},
        {"enemy_crystal", none, [](A& a) { a.set_trigger("explode"); }, 6},
        {"creep", none, [](A& a) { a.set_trigger("spread"); }, 6},
        {"strawberry", none, f("broken")},
        {"strawberry", none, f("got"), 6},
        {"explosion", none, f("reverse")},
        {"warp_switch", none, i("powerLvl", 1)},
        {"warp_switch", none, i("powerLvl", 3)},
        {"warp_switch", none, f("waitForSpawn")},
        {"warp_portal", none, f("active")},
        {"stoney", none, f("powered")},
    };
    for (const char* k : {"arc", "up", "side", "horizontal", "vertical", "bomb"})
        cases.push_back({std::string("tower_") + k, none, f("off")});
    for (const char* h : {"house", "house_2", "house_3"}) {
        cases.push_back({h, none, i("power", 1)});
        cases.push_back({h, none, f("creep")});
        cases.push_back({h, i("power", 1), f("creep")});
    }
    // Every pair of the four states is compared once, t starting above s: 0-1, 0-2, 0-3, 1-2, 1-3
    // and 2-3, so six rows for each worm part. A state that shares its picture with another is
    // caught whichever two they are.
    for (const char* w : {"worm_head", "worm_body"})
        for (int s = 0; s < 4; ++s)
            for (int t = s + 1; t < 4; ++t) cases.push_back({w, i("state", s), i("state", t)});
    for (const auto& c : cases) {
        // Each look builds its own object and destroys it afterwards, so the second does not start
        // from the parameters or state of the first.
        const engine::SpriteRef a = look(c.controller, c.a, c.frames);
        const engine::SpriteRef b = look(c.controller, c.b, c.frames);
        ASSERT_TRUE(a && b) << c.controller;
        // Sprites are told apart by name here, not by their pixels.
        EXPECT_NE(a->name, b->name) << c.controller << " shows " << a->name << " both times";
    }
}

TEST_F(GameArt, OneShotEffectsPlayTheirFramesAndEndBlank) {
    struct Case {
        const char* controller;
        const char* play;
    };
    // The flashes need a named state played to start them; an empty name skips that call and
    // leaves the controller to its starting state.
    const Case cases[] = {{"power_flash", "PowerUpTile"}, {"water_flash", "PowerUpTile"}, {"explosion", ""},
                          {"tower_explosion", ""},        {"tower_dust", ""},           {"sand_burst", ""}};
    for (const auto& c : cases) {
        const auto early = look(c.controller, nullptr, 1, c.play);
        // Long enough for the effect to run out. An effect that looped or held its last picture
        // would still show something other than blank here.
        const auto late = look(c.controller, nullptr, 90, c.play);
        ASSERT_TRUE(early && late) << c.controller;
        EXPECT_NE(early->name, "blank") << c.controller;
        EXPECT_EQ(late->name, "blank") << c.controller;
    }
}

TEST_F(GameArt, LoopingLooksShowAPicture) {
    for (const char* c : {"warp_badge", "bubble_smile", "bubble_creep", "edge_teleporters", "tile_creep"}) {
        const auto s = look(c, nullptr, 3);
        ASSERT_TRUE(s) << c;
        EXPECT_NE(s->name, "blank") << c;
    }
}

TEST(ArtFiles, FaultyLinesAreReportedWithFileAndLineAndTheRestLoads) {
    qx::Palette pal;
    std::vector<std::string> errors;
    qx::parse_palette(". #00000000 clear\nk #112233 ink\nx #12345 short\nyy #ffffff long key\n", "pal.txt", pal, errors);
    ASSERT_EQ(errors.size(), 2u);
    // rfind with position 0 matches at the very start alone, so this tests that the message begins
    // with file and line.
    EXPECT_EQ(errors[0].rfind("pal.txt:3: ", 0), 0u) << errors[0];
    EXPECT_EQ(errors[1].rfind("pal.txt:4: ", 0), 0u) << errors[1];
    EXPECT_EQ(pal.colours.size(), 2u);

    errors.clear();
    const auto sprites = qx::parse_sheet(
        "sprite good\nk.\n.k\n\nsprite ragged\nkk\nk\n\nsprite badkey\nkq\n\nwhat is this\nsprite good\nk\n",
        "sheet.txt", pal, errors);
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_NE(errors[0].find("sheet.txt:7:"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("sheet.txt:10:"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("sheet.txt:12:"), std::string::npos) << errors[2];
    EXPECT_NE(errors[3].find("drawn twice"), std::string::npos) << errors[3];
    ASSERT_TRUE(sprites.count("good"));
    ASSERT_TRUE(sprites.count("ragged"));
    // A short row does not cost the sprite: it is kept, as wide as its longer row.
    EXPECT_EQ(sprites.at("ragged")->rect.width, 2);
    const auto& g = *sprites.at("good");
    // The pixels land in the atlas where the sprite's rectangle says.
    auto alpha = [&](int x, int y) {
        return g.texture->rgba[(static_cast<size_t>(g.rect.y + y) * g.texture->width + g.rect.x + x) * 4 + 3];
    };
    // The rows "k." and ".k" put ink on the diagonal. A colour written with six digits is fully
    // opaque, while the dot's eight digits end in a zero alpha.
    EXPECT_EQ(alpha(0, 0), 255);
    EXPECT_EQ(alpha(1, 0), 0);
    EXPECT_EQ(alpha(1, 1), 255);
}

TEST(ArtFiles, AnimationMistakesAreReported) {
    auto pic = std::make_shared<engine::Sprite>();
    // Stands in for the loaded sprites: "p" is the one picture that exists, any other name gives
    // null.
    auto lookup = [&](const std::string& n) -> engine::SpriteRef { return n == "p" ? pic : nullptr; };
    std::vector<std::string> errors;
    const auto set = qx::parse_animations(
        "clip c 0.5 p p\n"
        "clip bad p\n"
        "controller one\n"
        "  state a c\n"
        "    when x== -> p\n"
        "  state b nothing\n"
        "  a -> zz if @go\n"
        "  a -> b at 1\n",
        "anim.txt", lookup, errors);
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[0].rfind("anim.txt:2: ", 0), 0u) << errors[0];
    EXPECT_EQ(errors[1].rfind("anim.txt:5: ", 0), 0u) << errors[1];
    EXPECT_EQ(errors[2].rfind("anim.txt:6: ", 0), 0u) << errors[2];
    EXPECT_NE(errors[3].find("a -> zz"), std::string::npos) << errors[3];
    ASSERT_TRUE(set.controllers.count("one"));
    const auto& one = *set.controllers.at("one");
    // The first state listed becomes the default.
    EXPECT_EQ(one.default_state, "a");
    // The transition to the unknown state is reported and yet kept, so it is still first in the
    // list, with its @go read as a trigger. State b also survives its faulty clip, as the
    // transition to it draws no complaint.
    ASSERT_EQ(one.transitions.size(), 2u);
    EXPECT_EQ(one.transitions[0].conditions[0].op, engine::AnimatorCondition::Op::trigger);
    EXPECT_FLOAT_EQ(*one.transitions[1].exit_time, 1);
}

TEST(ArtFiles, AMissingFolderLoadsNothingAndSaysSo) {
    engine::World w;
    const auto r = qx::load_art(w.assets(), "/nonexistent/art");
    // A folder that cannot be found gives a report with one error and no sprites, and does not
    // throw.
    EXPECT_EQ(r.sprites, 0);
    ASSERT_EQ(r.errors.size(), 1u);
}
