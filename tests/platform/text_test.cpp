// Rich-text markup and text drawing without GL.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdlib>
#include <fstream>

#include "engine/debug.hpp"
#include "platform/text/font_library.hpp"
#include "platform/text/rich_text.hpp"
#include "platform/text/text_rasterizer.hpp"

using text::parse_rich_text;

// Each change of style starts a new span, which gives five for a to e. An opening tag changes one
// property and keeps the rest, and its closing tag brings back the value from before: c is red and
// 20 high, d is red, bold and 10 again, e has the base style passed in.
TEST(RichText, TagsSetColourSizeAndBoldAndCloseInNestingOrder) {
    const auto lines = parse_rich_text("a<color=#ff0000>b<size=20>c</size><b>d</b></color>e", {1, 1, 1, 1}, 10, true);
    ASSERT_EQ(lines.size(), 1u);
    const auto& spans = lines[0];
    ASSERT_EQ(spans.size(), 5u);
    EXPECT_EQ(spans[0].text, U"a");
    EXPECT_EQ(spans[1].text, U"b");
    EXPECT_EQ(spans[1].color, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(spans[2].size, 20);
    EXPECT_EQ(spans[2].color, (engine::Color{1, 0, 0, 1}));
    EXPECT_TRUE(spans[3].bold);
    EXPECT_EQ(spans[3].size, 10);
    EXPECT_EQ(spans[4].text, U"e");
    EXPECT_EQ(spans[4].color, (engine::Color{1, 1, 1, 1}));
    EXPECT_FALSE(spans[4].bold);
}

TEST(RichText, UnknownOrBrokenTagsStayText) {
    struct Case {
        const char* markup;
        std::u32string shown;
    };
    // A tag that cannot be read, such as a colour with two digits or a negative size, is shown as
    // typed. Closing tags with nothing to close vanish, and so does a colour given by name.
    const Case cases[] = {{"<x>y", U"<x>y"},           {"<color=red>y</color>", U"y"},
                          {"<color=#12>y", U"<color=#12>y"}, {"a<b", U"a<b"},
                          {"<size=-3>y", U"<size=-3>y"},   {"</color></size>y", U"y"}};
    for (const auto& c : cases) {
        // Joins the spans of all lines, so the check does not depend on where the parser cuts the
        // text.
        std::u32string all;
        for (const auto& l : parse_rich_text(c.markup, {}, 10, true))
            for (const auto& s : l) all += s.text;
        EXPECT_EQ(all, c.shown) << c.markup;
    }
}

// With the last argument false the tags are ordinary characters. A newline at the very end still
// opens a line: "one\ntwo\n" gives "one", "two" and an empty third.
TEST(RichText, PlainTextKeepsTheMarkupAndNewlinesBreakLines) {
    auto plain = parse_rich_text("<b>x</b>", {}, 10, false);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0][0].text, U"<b>x</b>");
    auto lines = parse_rich_text("one\ntwo\n", {}, 10, true);
    EXPECT_EQ(lines.size(), 3u);
}

TEST(RichText, Utf8DecodesAndBrokenBytesBecomeReplacementMarks) {
    // Sequences of two, three and four bytes, the last one beyond the 16-bit range.
    EXPECT_EQ(text::decode_utf8("\xc3\xa9\xe6\xbc\xa2\xf0\x9f\x8d\x93"), U"\u00e9\u6f22\U0001F353");
    // The byte 0xff never occurs in UTF-8. It costs one mark, and decoding goes on with the next
    // byte.
    EXPECT_EQ(text::decode_utf8("a\xffz"), U"a\uFFFDz");
    // A three-byte character cut off after two bytes gives a mark for each byte, not one for the
    // whole.
    EXPECT_EQ(text::decode_utf8("\xe6\xbc"), U"\uFFFD\uFFFD");
}

TEST(Fonts, EveryScriptOfTheGamesLanguagesHasAFaceWithItsGlyph) {
    text::FontLibrary fonts;
    ASSERT_TRUE(fonts.ok()) << fonts.error();
    // Latin, Polish, Cyrillic, Chinese, Japanese kana, Korean, Arabic display forms,
    // Devanagari, Turkish.
    const char32_t samples[] = {U'A', U'\u0142', U'\u0416', U'\u6f22', U'\u3042', U'\uD55C', U'\uFEB3', U'\u0915',
                                U'\u011F'};
    for (char32_t c : samples) {
        text::Face* f = fonts.face_for(c, false, 32);
        ASSERT_NE(f, nullptr);
        // Glyph index 0 is FreeType's missing-glyph box. Getting a face back is therefore not
        // enough: it must have a glyph of its own for the character.
        EXPECT_NE(FT_Get_Char_Index(f->ft, c), 0u) << std::hex << static_cast<uint32_t>(c) << " in " << f->file;
    }
}

// The pixel face draws what it can draw as written, at sizes near its grid; scripts it
// cannot shape, and sizes it would draw far too large, go to the outline faces.
TEST(Fonts, ThePixelFaceDrawsLatinCyrillicAndEastAsianTextButNotDevanagariOrArabic) {
    text::FontLibrary fonts;
    ASSERT_TRUE(fonts.ok()) << fonts.error();
    struct Case {
        char32_t c;
        int px;
        bool pixel;
    };
    // The rows at 32 px separate the scripts, and the last two repeat characters drawn by the
    // pixel face at 32 to show that size alone can rule it out. Arabic is tried both as a display
    // form, U+FEB3, and as the plain letter, U+0633.
    const Case cases[] = {
        {U'A', 32, true},       {U'\u0416', 32, true},  {U'\u6f22', 32, true}, {U'\u3042', 16, true},
        {U'\uD55C', 12, true},  {U'\u0915', 32, false}, {U'\uFEB3', 32, false}, {U'\u0633', 32, false},
        {U'A', 11, false},      {U'\u6f22', 8, false},
    };
    for (const auto& c : cases) {
        const text::Face* f = fonts.face_for(c.c, false, c.px);
        ASSERT_NE(f, nullptr);
        // A grid above zero marks the pixel face; the outline faces are expected to have none.
        EXPECT_EQ(f->pixel_grid > 0, c.pixel) << std::hex << static_cast<uint32_t>(c.c) << std::dec << " at " << c.px
                                              << " px: " << f->file;
    }
}

// A machine whose fontconfig offers no font at all still shows the game's texts.
TEST(Fonts, WithoutAnyUsableFontTheShippedFaceDrawsAndANoticeSaysSo) {
    const std::string conf = std::string(QUORLEX_BINARY_DIR) + "/no-fonts.conf";
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before fontconfig reads it.
    std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    const char* before = std::getenv("FONTCONFIG_FILE");
    // Copied into a string because setenv may overwrite or free what getenv returned. The pointer
    // itself is used later only to tell whether the variable was set.
    const std::string saved = before ? before : "";
    ::setenv("FONTCONFIG_FILE", conf.c_str(), 1);
    // Has to exist before the rasterizer, whose notice about the missing fonts it is meant to
    // catch.
    engine::LogCapture log;
    {
        // Made after the variable is set, so its font lookup sees the empty configuration, and
        // destroyed at the end of the block, before the variable is put back.
        text::TextRasterizer r;
        ASSERT_TRUE(r.ok()) << r.error();
        const auto picture = r.draw("Ag <b>Polski: łż</b> Русский", {1, 1, 1, 1}, 10, 2, text::Align::left, true);
        int coverage = 0;
        // Starts at byte 3 and steps by 4, so it reads alpha only and counts the pixels more than
        // half covered.
        for (size_t i = 3; i < picture.texture->rgba.size(); i += 4) coverage += picture.texture->rgba[i] > 128;
        EXPECT_GT(coverage, 200);
    }
    // An unset variable and an empty one are different things to fontconfig, so one that was not
    // set is removed instead of being set to "".
    if (before) ::setenv("FONTCONFIG_FILE", saved.c_str(), 1);
    else ::unsetenv("FONTCONFIG_FILE");
    // One notice for the whole picture, although it mixes bold, Polish and Cyrillic text.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::notice);
    EXPECT_NE(log.lines()[0].message.find("texts are drawn with "), std::string::npos) << log.lines()[0].message;
    EXPECT_NE(log.lines()[0].message.find("content/fonts/NotoSans-Regular-subset.ttf"), std::string::npos);
}

TEST(TextRasterizer, BiggerSizesDrawTallerPicturesAndEveryLineAddsHeight) {
    text::TextRasterizer r;
    ASSERT_TRUE(r.ok()) << r.error();
    const auto small = r.draw("Ag", {1, 1, 1, 1}, 10, 2, text::Align::left, true);
    const auto big = r.draw("A<size=30>g</size>", {1, 1, 1, 1}, 10, 2, text::Align::left, true);
    const auto two = r.draw("Ag\nAg", {1, 1, 1, 1}, 10, 2, text::Align::left, true);
    // One letter at 30 sets the height of the whole line although the other stays at 10. The
    // factors are 2 and 3/2, not 3 and 2, because the room above and below the text does not grow
    // with it.
    EXPECT_GT(big.height, small.height * 2);
    EXPECT_GT(two.height, small.height * 3 / 2);
    int coverage = 0;
    for (size_t i = 3; i < small.texture->rgba.size(); i += 4) coverage += small.texture->rgba[i] > 128;
    EXPECT_GT(coverage, 20);
}

TEST(TextRasterizer, ArabicDisplayFormsAreDrawnLeftToRightAsGiven) {
    text::TextRasterizer r;
    ASSERT_TRUE(r.ok()) << r.error();
    // Seen, then alef: drawn as given, the seen stays on the left.
    const auto seen = r.draw("\xef\xba\xb3", {1, 1, 1, 1}, 20, 2, text::Align::left, true);        // U+FEB3
    const auto both = r.draw("\xef\xba\xb3\xef\xba\x8e", {1, 1, 1, 1}, 20, 2, text::Align::left, true);  // + U+FE8E
    ASSERT_GT(seen.width, 4);
    // If the alef were dropped or drawn on top of the seen, the pair would be no wider, and the
    // column check below would prove nothing.
    ASSERT_GT(both.width, seen.width);
    // The columns that the lone seen covers are covered the same in the pair.
    auto column_ink = [](const text::TextPicture& p, int x) {
        int n = 0;
        // Rows are texture->width texels long, and the 3 picks alpha. The cast comes before the
        // multiplication so that the offset is worked out in size_t.
        for (int y = 0; y < p.height; ++y) n += p.texture->rgba[(static_cast<size_t>(y) * p.texture->width + x) * 4 + 3] > 0;
        return n;
    };
    int same = 0, total = 0;
    // Leaves out the last two columns of the lone letter, at its right edge where the alef
    // follows. Only the presence of ink is compared, not its amount.
    for (int x = 0; x < seen.width - 2; ++x) {
        total += column_ink(seen, x) > 0;
        same += column_ink(seen, x) > 0 && column_ink(both, x) > 0;
    }
    // Keeps the next check from passing on an empty picture, where 0 equals 0.
    EXPECT_GT(total, 3);
    EXPECT_EQ(same, total);
}

TEST(TextRasterizer, WrapsAfterSpacesOrBetweenEastAsianCharactersAndKeepsLongWordsWhole) {
    text::TextRasterizer r;
    ASSERT_TRUE(r.ok()) << r.error();
    const engine::Color white{1, 1, 1, 1};
    const auto one = r.draw("alpha", white, 20, 1, text::Align::left, true);
    const auto three = r.draw("alpha beta gamma", white, 20, 1, text::Align::left, true, 60);
    const auto wide = r.draw("alpha beta gamma", white, 20, 1, text::Align::left, true, 1000);
    // Taking the fixed 4 pixels off leaves the height of a line, which can then be multiplied:
    // with lines of 24, three give 3 * 24 + 4 = 76.
    const int line = one.height - 4;  // the picture has two pixels of room above and below
    EXPECT_EQ(three.height - 4, 3 * line) << "three words, one a line";
    EXPECT_EQ(wide.height, one.height) << "room enough: one line";
    // The space at which a line breaks must not widen the picture past the limit; the 4 is again
    // the room around the text.
    EXPECT_LE(three.width, 60 + 4);
    const auto long_word = r.draw("unbreakable", white, 20, 1, text::Align::left, true, 30);
    // Nothing in the word allows a break, so it stays on one line and runs past the limit of 30.
    EXPECT_EQ(long_word.height, one.height);
    EXPECT_GT(long_word.width, 30 + 4) << "a word longer than the width stays whole";
    const auto cjk_one = r.draw("\xe5\x85\xb3", white, 20, 1, text::Align::left, true);
    // No spaces here, so lines may break between any two characters. At size 20 each is about 20
    // wide: two fit into 45, three would need 60.
    const auto cjk = r.draw("\xe5\x85\xb3\xe5\x8d\xa1\xe5\x85\xb3\xe5\x8d\xa1", white, 20, 1, text::Align::left, true,
                            45);
    EXPECT_EQ(cjk.height - 4, 2 * (cjk_one.height - 4)) << "four characters in two lines of two";
}
