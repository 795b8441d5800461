// Arabic letters in the forms their neighbours call for, laid out in visual order.
#include <gtest/gtest.h>

#include <string>

#include "localisation/arabic_shaping.hpp"

using qx::shape_arabic_for_display;

namespace {

// UTF-8 of a sequence of code points, so expected forms can be written by number.
std::string utf8(std::initializer_list<char32_t> code_points) {
    std::string out;
    for (char32_t c : code_points) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace

TEST(ArabicShaping, LettersTakeTheirJoiningFormsInVisualOrder) {
    // alef lam noon heh alef yeh teh-marbuta: alef isolated, lam initial (alef does not
    // join forward), noon and heh medial, alef final, yeh initial, teh marbuta final.
    const std::string logical = utf8({0x0627, 0x0644, 0x0646, 0x0647, 0x0627, 0x064A, 0x0629});
    EXPECT_EQ(shape_arabic_for_display(logical),
              utf8({0xFE94, 0xFEF3, 0xFE8E, 0xFEEC, 0xFEE8, 0xFEDF, 0xFE8D}));
}

TEST(ArabicShaping, LamAlefBecomesOneLigature) {
    EXPECT_EQ(shape_arabic_for_display(utf8({0x0644, 0x0627})), utf8({0xFEFB}));
}

TEST(ArabicShaping, SpacesAtTheEndsStayOnTheirSide) {
    // " " + alef lam seen noon teh-marbuta, glued after a number by the year screen.
    const std::string logical = utf8({' ', 0x0627, 0x0644, 0x0633, 0x0646, 0x0629});
    EXPECT_EQ(shape_arabic_for_display(logical), utf8({' ', 0xFE94, 0xFEE8, 0xFEB4, 0xFEDF, 0xFE8D}));
}

TEST(ArabicShaping, SentencePunctuationEndsUpOnTheLeft) {
    // lam-alef + "!": the mark closes the sentence, which reads from the right.
    EXPECT_EQ(shape_arabic_for_display(utf8({0x0644, 0x0627, '!'})), utf8({'!', 0xFEFB}));
}

TEST(ArabicShaping, EmptyAndBlankTextPassThrough) {
    EXPECT_EQ(shape_arabic_for_display(""), "");
    EXPECT_EQ(shape_arabic_for_display("  "), "  ");
}
