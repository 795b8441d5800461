// Numbers from text: the whole text must be the number, on every standard library.
#include <gtest/gtest.h>

#include "engine/parse_number.hpp"
#include "engine/screen.hpp"

TEST(ParseNumber, TheStrtodReadingTakesWhatFromCharsTakesAndNothingElse) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // strtod by itself skips leading spaces and takes a plus sign, hexadecimal, inf and nan, so
    // the wrapper has to refuse these. It must also refuse text left over after the number, and
    // 1e999, which is too large for a double.
    const Case cases[] = {{"1.5", true, 1.5},   {"-0.25", true, -0.25}, {".5", true, 0.5},  {"3", true, 3},
                          {"1e3", true, 1000},  {"-.5", true, -0.5},    {"", false, 0},     {"1.5x", false, 0},
                          {" 2", false, 0},     {"+2", false, 0},       {"0x10", false, 0}, {"-0x1", false, 0},
                          {"inf", false, 0},    {"-inf", false, 0},     {"nan", false, 0},  {"1e999", false, 0},
                          {"2 ", false, 0},     {"-", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double strtod_value = 0, from_chars_value = 0;
        EXPECT_EQ(engine::parse_floating_with_strtod(c.text, strtod_value), c.ok);
        // The value counts only on success; the zeros in the refused rows are just fillers.
        if (c.ok) {
            EXPECT_DOUBLE_EQ(strtod_value, c.value);
        }
        // This library's own reading agrees with it.
        EXPECT_EQ(engine::parse_number(std::string_view(c.text), from_chars_value), c.ok);
        if (c.ok) {
            EXPECT_DOUBLE_EQ(from_chars_value, c.value);
        }
    }
}

TEST(Screen, ADrawableOfANewShapeIsFilledAtTheHeightTheGameAskedFor) {
    engine::Screen s;
    s.fit_to_drawable(1688, 780);
    EXPECT_EQ(s.width(), 1688) << "nothing asked: the drawable's own size";
    EXPECT_EQ(s.height(), 780);
    // This asks for a size that differs from the drawable's. From here on the height of 600 is
    // what later fits keep.
    s.set_resolution(1298, 600, true);  // a phone's fixed height
    s.fit_to_drawable(780, 1688);       // turned to portrait
    EXPECT_EQ(s.height(), 600);
    // 780 * 600 / 1688 is 277.25, which gives 277. The width asked for earlier, 1298, is given up
    // to match the new shape.
    EXPECT_EQ(s.width(), 277) << "780 / 1688 of 600, rounded down";
    // A width of 0 has no usable shape, so the earlier size must stay.
    s.fit_to_drawable(0, 1688);
    EXPECT_EQ(s.width(), 277) << "an empty drawable changes nothing";
}
