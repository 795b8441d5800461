// What a picture's pixels spare the renderer (rows with nothing in them are not drawn,
// pictures without a see-through pixel are drawn without blending, quads that are not
// flashing take the plain shader) changes nothing in the frame, whatever the sprite's
// flip, tint, rotation, scale or flash.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/sprite.hpp"
#include "render_fixture.hpp"

namespace {

// A 6 x 8 picture: two clear rows at the top, one at the bottom, and in between stripes
// of red, translucent green and blue (`translucent` false: all opaque, no clear rows).
std::shared_ptr<engine::TextureData> striped(bool translucent) {
    auto t = solid_texture(6, 8, {0, 0, 255, 255});
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 6; ++x) {
            uint8_t* p = &t->rgba[(static_cast<size_t>(y) * 6 + x) * 4];
            if (y % 3 == 0) p[0] = 255;
            if (translucent && y == 4) p[1] = 255, p[3] = 128;
            if (translucent && (y < 2 || y == 7)) p[3] = 0;
        }
    }
    return t;
}

struct SpriteCase {
    const char* name;
    bool translucent;
    std::function<void(engine::SpriteRenderer&)> set;
};

}  // namespace

TEST(MeasurePixels, FindsTheClearRowsAndWhetherEveryPixelIsOpaque) {
    auto s = std::const_pointer_cast<engine::Sprite>(whole_sprite(striped(true), 4));
    engine::measure_pixels(*s);
    EXPECT_EQ(s->clear_rows_top, 2);
    EXPECT_EQ(s->clear_rows_bottom, 1);
    EXPECT_FALSE(s->opaque);

    s->texture = striped(false);
    engine::measure_pixels(*s);
    EXPECT_EQ(s->clear_rows_top + s->clear_rows_bottom, 0);
    EXPECT_TRUE(s->opaque);

    // Within a rectangle of the texture: the rows of the rectangle are what count.
    s->texture = striped(true);
    s->rect = {0, 2, 6, 5};
    engine::measure_pixels(*s);
    EXPECT_EQ(s->clear_rows_top + s->clear_rows_bottom, 0);
    EXPECT_FALSE(s->opaque) << "its translucent row";
    s->rect = {0, 5, 6, 2};
    engine::measure_pixels(*s);
    EXPECT_TRUE(s->opaque);

    s->texture = solid_texture(4, 4, {9, 9, 9, 0});
    s->rect = {0, 0, 4, 4};
    engine::measure_pixels(*s);
    EXPECT_EQ(s->clear_rows_top + s->clear_rows_bottom, 0) << "a clear picture is drawn as it is";
    EXPECT_FALSE(s->opaque);
}

TEST_F(RenderTest, WhatThePixelsSpareLeavesTheFrameAsItWas) {
    const std::vector<SpriteCase> cases = {
        {"plain", true, [](engine::SpriteRenderer&) {}},
        {"flipped upside down", true, [](engine::SpriteRenderer& r) { r.flip_y = true; }},
        {"flipped both ways", true, [](engine::SpriteRenderer& r) { r.flip_x = r.flip_y = true; }},
        {"rotated and stretched", true,
         [](engine::SpriteRenderer& r) {
             r.game_object().transform().set_local_rotation(30);
             r.game_object().transform().set_local_scale({2.5f, 1.3f, 1});
         }},
        {"tinted", true, [](engine::SpriteRenderer& r) { r.color = {1, 0.5f, 0.8f, 0.7f}; }},
        {"flashing", true,
         [](engine::SpriteRenderer& r) {
             r.material().set_color("_FlashColor", {1, 1, 0, 1});
             r.material().set_float("_FlashMix", 0.4f);
         }},
        {"opaque", false, [](engine::SpriteRenderer&) {}},
        {"opaque, tinted", false, [](engine::SpriteRenderer& r) { r.color = {0.5f, 1, 1, 1}; }},
        {"opaque, see-through tint", false, [](engine::SpriteRenderer& r) { r.color = {1, 1, 1, 0.5f}; }},
        {"opaque, flashing", false,
         [](engine::SpriteRenderer& r) {
             r.material().set_color("_FlashColor", {0, 1, 0, 1});
             r.material().set_float("_FlashMix", 0.6f);
         }},
    };
    for (const SpriteCase& k : cases) {
        std::vector<uint8_t> frames[2];
        for (int measured = 0; measured < 2; ++measured) {
            SetUp();
            add_sprite({0.3f, 0.2f, 0}, {0, 200, 0, 255}, 5);  // something to see through to
            auto& r = add_sprite({0.1f, -0.1f, 0}, {0, 0, 0, 255}, 1, "Default", 1);
            auto s = std::const_pointer_cast<engine::Sprite>(whole_sprite(striped(k.translucent), 2.7f));
            s->pivot = {0.3f, 0.6f};
            if (measured) engine::measure_pixels(*s);
            r.sprite = s;
            k.set(r);
            render();
            frames[measured] = pixels;
            TearDown();
        }
        EXPECT_TRUE(frames[0] == frames[1]) << k.name;
    }
}

TEST_F(RenderTest, AQuadThatIsNotFlashingLooksTheSameInEitherShader) {
    std::vector<uint8_t> frames[2];
    for (int i = 0; i < 2; ++i) {
        SetUp();
        add_sprite({0.3f, 0.2f, 0}, {0, 200, 0, 255}, 5);
        auto& r = add_sprite({0.1f, -0.1f, 0}, {0, 0, 0, 255}, 1, "Default", 1);
        r.sprite = whole_sprite(striped(true), 2.7f);
        r.color = {1, 0.5f, 0.8f, 0.7f};
        r.material().set_color("_FlashColor", {1, 1, 0, 1});
        // A mix too small to change a colour still takes the flashing shader.
        r.material().set_float("_FlashMix", i ? 0.0f : 1e-30f);
        render();
        frames[i] = pixels;
        TearDown();
    }
    EXPECT_TRUE(frames[0] == frames[1]);
}
