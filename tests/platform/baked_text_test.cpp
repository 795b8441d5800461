// Text drawn from baked fonts, as the web page draws it, against the desktop's own
// drawing of the same text: the same layout, the same glyphs, composed numbers included.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/text/baked_shaper.hpp"
#include "platform/text/font_baker.hpp"

namespace {

constexpr int kPx = 48;

text::BakedShaper baked_from(text::FreeTypeShaper& desktop, const std::vector<text::BakeText>& texts) {
    text::BakeResult r = text::bake_fonts(desktop, texts, U"0123456789 /", kPx);
    EXPECT_TRUE(r.missing.empty()) << r.missing.front();
    // Through the file format, as the page reads it.
    text::BakedFonts fonts;
    std::string error;
    EXPECT_TRUE(text::BakedFonts::decode(r.fonts.encode(), fonts, error)) << error;
    return text::BakedShaper(std::move(fonts));
}

// The largest difference of coverage between two pictures of the same size.
int largest_difference(const text::TextPicture& a, const text::TextPicture& b) {
    int worst = 0;
    for (size_t i = 3; i < a.texture->rgba.size(); i += 4)
        worst = std::max(worst, std::abs(int(a.texture->rgba[i]) - int(b.texture->rgba[i])));
    return worst;
}

}  // namespace

TEST(BakedText, AtTheBakedSizeEveryScriptIsLaidOutAndDrawnAsTheDesktopDrawsIt) {
    text::FreeTypeShaper desktop;
    ASSERT_TRUE(desktop.ok()) << desktop.error();
    // Latin with kerning, Cyrillic, Devanagari conjuncts, Arabic display forms, Japanese,
    // Korean, bold, two lines.
    const std::vector<text::BakeText> texts = {{"AVATAR Reset progress"}, {"Сбросить прогресс"},
                                               {"प्रगति रीसेट करें"},
                                               {"\xef\xba\x94\xef\xbb\xb3\xef\xba\x8e\xef\xbb\xac"},
                                               {"進行状況をリセットする"}, {"진행 상황 재설정"},
                                               {"<b>Zelm</b>\nPixel Artist"}};
    text::BakedShaper page = baked_from(desktop, texts);
    for (const text::BakeText& t : texts) {
        SCOPED_TRACE(t.markup);
        const auto want = text::draw_markup(desktop, t.markup, {1, 1, 1, 1}, kPx, 1, text::Align::center, true);
        const auto got = text::draw_markup(page, t.markup, {1, 1, 1, 1}, kPx, 1, text::Align::center, true);
        ASSERT_EQ(got.width, want.width);
        ASSERT_EQ(got.height, want.height);
        EXPECT_LE(largest_difference(got, want), 19) << "only the eight levels of baked coverage differ";
    }
    EXPECT_EQ(page.missing_count(), 0u);
}

TEST(BakedText, ANumberPutTogetherAtRunTimeIsDrawnFromBakedPiecesAsWide) {
    text::FreeTypeShaper desktop;
    ASSERT_TRUE(desktop.ok()) << desktop.error();
    text::BakedShaper page = baked_from(desktop, {{"YEAR"}});
    for (const char* text : {"YEAR 1907", "12 / 40", "0"}) {
        SCOPED_TRACE(text);
        const auto want = text::draw_markup(desktop, text, {1, 1, 1, 1}, kPx, 1, text::Align::left, true);
        const auto got = text::draw_markup(page, text, {1, 1, 1, 1}, kPx, 1, text::Align::left, true);
        EXPECT_NEAR(got.width, want.width, 2) << "digits do not kern";
        EXPECT_EQ(got.height, want.height);
    }
    EXPECT_EQ(page.missing_count(), 0u);
    text::draw_markup(page, "YEAR ?", {1, 1, 1, 1}, kPx, 1, text::Align::left, true);
    EXPECT_EQ(page.missing_count(), 1u) << "a character that was never baked is counted, not drawn";
}

TEST(BakedText, OtherSizesScaleTheBakedOnesAndWholePixelFacesStayWholePixels) {
    text::FreeTypeShaper desktop;
    ASSERT_TRUE(desktop.ok()) << desktop.error();
    text::BakedShaper page = baked_from(desktop, {{"Reset progress"}, {"प्रगति रीसेट करें"}});
    // Below the pixel face's sizes, between its multiples, at them, and far above the
    // size outline faces were baked at: the page's text is as wide and as high as the
    // desktop's, and pixel exact where the desktop's is.
    for (const char* t : {"Reset progress", "प्रगति रीसेट करें"}) {
        for (float size : {8.0f, 20.0f, 32.0f, 64.0f, 100.0f}) {
            SCOPED_TRACE(std::string(t) + " at " + std::to_string(size));
            const auto want = text::draw_markup(desktop, t, {1, 1, 1, 1}, size, 1, text::Align::left, true);
            const auto got = text::draw_markup(page, t, {1, 1, 1, 1}, size, 1, text::Align::left, true);
            EXPECT_NEAR(got.width, want.width, 3);
            EXPECT_NEAR(got.height, want.height, 2);
            EXPECT_EQ(got.pixel_exact, want.pixel_exact);
        }
    }

    // A glyph of a pixel face (coverage all or nothing) at three times its size.
    text::GlyphCoverage g;
    g.width = 2;
    g.rows = 2;
    g.left = 1;
    g.top = 2;
    g.pixels = {255, 0, 0, 255};
    const text::GlyphCoverage big = text::scale_coverage(g, 3);
    ASSERT_EQ(big.width, 6);
    ASSERT_EQ(big.rows, 6);
    EXPECT_EQ(big.left, 3);
    EXPECT_EQ(big.top, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(big.pixels[y * 6 + x], ((x < 3) == (y < 3)) ? 255 : 0) << x << "," << y;
    // A smooth glyph shrunk to a third keeps its ink in proportion.
    text::GlyphCoverage smooth;
    smooth.width = smooth.rows = 9;
    smooth.pixels.assign(81, 128);
    const text::GlyphCoverage small = text::scale_coverage(smooth, 1.0f / 3);
    ASSERT_EQ(small.width, 3);
    EXPECT_NEAR(small.pixels[4], 128, 2);
}

TEST(BakedFonts, AFileCutShortOrOfAnotherKindIsRefusedWithAReason) {
    text::BakedFonts f;
    f.faces.push_back({{30, 10}, 48, 0});
    f.faces.push_back({{14, 2}, 16, 16});
    f.chain_grid = 16;
    f.line_face = 1;
    f.line_face_small = 0;
    f.face_of[{U'a', false, false}] = 1;
    f.face_of[{U'a', false, true}] = 0;
    f.runs[{0, false, U"a"}] = {text::RunGlyph{7, 0, 20.5f, 0, 1.25f}};
    text::GlyphCoverage c;
    c.width = c.rows = 1;
    c.pixels = {200};
    f.glyphs[{0, 7, false}] = c;
    const std::vector<uint8_t> bytes = f.encode();
    text::BakedFonts back;
    std::string error;
    ASSERT_TRUE(text::BakedFonts::decode(bytes, back, error)) << error;
    EXPECT_EQ(back.runs.at({0, false, U"a"})[0].x_advance, 20.5f);
    EXPECT_EQ(back.runs.at({0, false, U"a"})[0].y_offset, 1.25f);
    EXPECT_EQ(back.glyphs.at({0, 7, false}).pixels[0], 200);
    EXPECT_EQ(back.faces[1].pixel_grid, 16);
    EXPECT_EQ(back.faces[1].reference_px, 16);
    EXPECT_EQ(back.face_of.at({U'a', false, true}), 0);
    EXPECT_EQ(back.line_face, 1);

    for (size_t cut : {size_t{0}, size_t{5}, bytes.size() - 1}) {
        error.clear();
        EXPECT_FALSE(text::BakedFonts::decode(std::vector<uint8_t>(bytes.begin(), bytes.begin() + cut), back, error));
        EXPECT_FALSE(error.empty());
    }
    std::vector<uint8_t> more = bytes;
    more.push_back(0);
    EXPECT_FALSE(text::BakedFonts::decode(more, back, error)) << "bytes after the end";
}
