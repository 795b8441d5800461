// Stored settings, input edges, the log, text forms of values, random draws.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/debug.hpp"
#include "engine/random.hpp"
#include "engine/stored_settings.hpp"
#include "engine/text_format.hpp"
#include "engine/world.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// The process id keeps test runs side by side out of each other's folders, and the removal first
// clears what an earlier run with the same id left behind. Callers delete the folder themselves at
// the end.
fs::path fresh_folder(const std::string& name) {
    fs::path p = fs::temp_directory_path() / ("quorlex-test-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}
}  // namespace

TEST(StoredSettings, RoundTripThroughTheFile) {
    const fs::path dir = fresh_folder("settings");
    {
        // Gone before the file is read back, so the values below can only come from the disk.
        StoredSettings s(dir / "settings.txt");
        s.set_float("master-volume", 0.5f);
        s.set_int("rateShown", 1);
        // The file holds one setting a line, so the line break and the backslash in the value must
        // be escaped, and the key's spaces must not end it early.
        s.set_string("odd key with spaces", "line one\nline two \\ end");
        ASSERT_TRUE(s.save());
    }
    StoredSettings back(dir / "settings.txt");
    EXPECT_FLOAT_EQ(back.get_float("master-volume", 1), 0.5f);
    EXPECT_EQ(back.get_int("rateShown"), 1);
    EXPECT_EQ(back.get_string("odd key with spaces"), "line one\nline two \\ end");
    EXPECT_EQ(back.get_int("sawWarps", 0), 0) << "absent keys give the fallback";
    // `rateShown` was stored as an int of 1. Reading it as a float gives neither 1 nor an error
    // but the fallback.
    EXPECT_FLOAT_EQ(back.get_float("rateShown", 7), 7) << "a value of another type gives the fallback";
    fs::remove_all(dir);
}

TEST(StoredSettings, CorruptLinesAreSkippedNotFatal) {
    const fs::path dir = fresh_folder("corrupt");
    {
        std::ofstream f(dir / "settings.txt");
        // A line is a type letter, the key's length, a colon, the key, a space and the value.
        // `rateShown` has the 9 characters it claims and is kept; the others have no such form, a
        // value that isn't a number, and a length of 99 for a 5-letter key.
        f << "garbage\ni 9:rateShown 1\nf 13:master-volume notanumber\ni 99:short 1\n";
    }
    // Opened before the settings are read, as the file is loaded and the warning logged on
    // construction.
    LogCapture log;
    StoredSettings s(dir / "settings.txt");
    EXPECT_EQ(s.get_int("rateShown"), 1);
    EXPECT_FALSE(s.has_key("master-volume"));
    EXPECT_EQ(log.lines().size(), 1u) << "one warning for the whole file";
    fs::remove_all(dir);
}

TEST(StoredSettings, WorldKeepsThemInItsDataFolder) {
    const fs::path dir = fresh_folder("world");
    {
        // Closed before the second world opens on the same folder, which then has to read the
        // saved file.
        World w(WorldConfig{dir});
        w.settings().set_int("sawWarps", 1);
        w.settings().save();
    }
    World again(WorldConfig{dir});
    EXPECT_EQ(again.settings().get_int("sawWarps"), 1);
    fs::remove_all(dir);
}

TEST(Input, DerivesPressesAndReleasesPerFrame) {
    Input in;
    // Only records the new state. The edges come from `begin_frame()`, which compares it with the
    // frame before, so `button_down` holds for one frame and `button` for as long as it is held.
    in.set_button(0, true);
    in.begin_frame();
    EXPECT_TRUE(in.button_down(0));
    EXPECT_TRUE(in.button(0));
    in.begin_frame();
    EXPECT_FALSE(in.button_down(0));
    EXPECT_TRUE(in.button(0));
    in.set_button(0, false);
    in.begin_frame();
    EXPECT_TRUE(in.button_up(0));
    EXPECT_FALSE(in.button(0));

    // Press and release both fall in the next frame, so nothing is lost when a key goes down and
    // up between two frames.
    in.tap_key(Key::escape);
    in.begin_frame();
    EXPECT_TRUE(in.key_down(Key::escape)) << "a tap within one frame still counts";
    EXPECT_TRUE(in.key_up(Key::escape)) << "and is let go within it";
    in.begin_frame();
    EXPECT_FALSE(in.key_down(Key::escape));
    EXPECT_FALSE(in.key_up(Key::escape));

    in.set_key(Key::r, true);
    in.begin_frame();
    EXPECT_TRUE(in.key_down(Key::r));
    // Takes away the press only: the key still counts as held, and its release is reported later
    // as usual.
    in.use_key_down(Key::r);
    EXPECT_FALSE(in.key_down(Key::r)) << "a press taken by one reader is gone for the rest of the frame";
    EXPECT_TRUE(in.key(Key::r));
    in.set_key(Key::r, false);
    in.begin_frame();
    EXPECT_TRUE(in.key_up(Key::r));
    EXPECT_FALSE(in.key_down(Key::r));
}

TEST(Input, EveryKeyHasTheNameABackendFeedsItBy) {
    // Walks every value below `Key::count`, so a key added to the enum without a name that leads
    // back to it fails here.
    for (int k = 0; k < static_cast<int>(Key::count); ++k) {
        const Key key = static_cast<Key>(k);
        EXPECT_EQ(key_from_name(key_name(key)), key) << key_name(key);
    }
    EXPECT_EQ(key_from_name("arrowleft"), std::nullopt);
}

TEST(Debug, DevelopmentLinesCarryTheTimePrefixAndCanBeTurnedOff) {
    LogCapture log;
    Debug::Log("Next turn 3");
    Debug::LogFormat("plain");
    // Hides `Log` but not `LogException`, and is turned on again below so that the tests that
    // follow still log.
    Debug::set_development(false);
    Debug::Log("hidden");
    Debug::LogException("always");
    Debug::set_development(true);
    ASSERT_EQ(log.messages(), (std::vector<std::string>{"Next turn 3", "plain", "always"}));
    const std::string& prefix = log.lines()[0].prefix;
    // 8 characters of time, a colon, 3 of milliseconds and the 3 of " : " make 15, so the
    // separator starts at index 12.
    ASSERT_EQ(prefix.size(), 15u);  // "14:03:07:512 : "
    EXPECT_EQ(prefix.substr(2, 1), ":");
    EXPECT_EQ(prefix.substr(8, 1), ":");
    EXPECT_EQ(prefix.substr(12), " : ");
    EXPECT_TRUE(log.lines()[1].prefix.empty());
}

TEST(TextFormat, ValuesPrintAsTheLogExpects) {
    EXPECT_EQ(to_text(0.5f), "0.5");
    EXPECT_EQ(to_text(1.0f), "1");
    EXPECT_EQ(to_text(1.575f), "1.575");
    // The float sum isn't exactly 0.3; the text is rounded so that such noise doesn't reach the
    // log. Negative zero loses its sign for the same reason.
    EXPECT_EQ(to_text(0.1f + 0.2f), "0.3");
    EXPECT_EQ(to_text(-0.0f), "0");
    EXPECT_EQ(to_text(true), "True");
    // Vectors have two fixed decimals, unlike single floats, which drop trailing zeros.
    EXPECT_EQ(to_text(Vec3{1, -2.5f, 0}), "(1.00, -2.50, 0.00)");
}

TEST(Random, SeedsRepeatAndRangesHoldTheirBounds) {
    Random a(42), b(42), c(43);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(a.next_u32(), b.next_u32());
    EXPECT_NE(a.next_u32(), c.next_u32());
    bool saw_min = false;
    for (int i = 0; i < 2000; ++i) {
        // Whole numbers leave out the upper bound, so this gives 0, 1 or 2; the float form below
        // may reach its upper bound.
        const int v = a.range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3) << "the upper bound is excluded";
        // The comparison binds before `|=`, so the flag stays set once a 0 was drawn. In 2000
        // draws from three values a missing 0 would mean that the lower bound is never given.
        saw_min |= v == 0;
        const float f = a.range(-0.1f, 0.05f);
        ASSERT_GE(f, -0.1f);
        ASSERT_LE(f, 0.05f);
    }
    EXPECT_TRUE(saw_min);
    // An empty range gives its lower bound back.
    EXPECT_EQ(a.range(5, 5), 5);
}
