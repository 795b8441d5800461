// Reading the device language out of a locale string, as the backends hand it over.
#include <gtest/gtest.h>

#include "engine/screen.hpp"
#include "engine/system_language.hpp"

using namespace engine;

// Runs each locale through both lookups, since the two can differ: Hindi has a code but no enum
// value.
TEST(SystemLanguage, LocalesOfDesktopAndBrowser) {
    struct Case {
        const char* locale;
        SystemLanguage language;
        // Lower-case language part, so "EN_gb" gives "en"; empty where the locale names no
        // language.
        const char* code;
    };
    // For Chinese a script tag outranks the region: "zh-Hans-HK" is simplified although "zh_TW" is
    // not, and "zh-Hant-CN" is not simplified although "zh_CN" is.
    const Case cases[] = {
        {"fr_FR.UTF-8", SystemLanguage::french, "fr"},
        {"de_DE@euro", SystemLanguage::german, "de"},
        {"pt-BR", SystemLanguage::portuguese, "pt"},
        {"EN_gb", SystemLanguage::english, "en"},
        {"nl", SystemLanguage::dutch, "nl"},
        {"zh_CN.UTF-8", SystemLanguage::chinese_simplified, "zh"},
        {"zh-Hans-HK", SystemLanguage::chinese_simplified, "zh"},
        {"zh_TW", SystemLanguage::chinese, "zh"},
        {"zh-Hant-CN", SystemLanguage::chinese, "zh"},
        {"zh", SystemLanguage::chinese, "zh"},
        {"hi_IN.UTF-8", SystemLanguage::unknown, "hi"},  // no value for Hindi; the code still tells
        {"C", SystemLanguage::unknown, ""},
        {"C.UTF-8", SystemLanguage::unknown, ""},
        {"POSIX", SystemLanguage::unknown, ""},
        {"", SystemLanguage::unknown, ""},
        {"_.@", SystemLanguage::unknown, ""},
    };
    for (const Case& c : cases) {
        // The streamed locale names the failing row, as EXPECT lets the loop run on.
        EXPECT_EQ(system_language_for_locale(c.locale), c.language) << c.locale;
        EXPECT_EQ(locale_language_code(c.locale), c.code) << c.locale;
    }
}

// Before a locale is set the application answers unknown and an empty code; afterwards both
// answers come from the one stored report.
TEST(SystemLanguage, ApplicationKeepsWhatTheBackendReported) {
    Application app;
    EXPECT_EQ(app.system_language(), SystemLanguage::unknown);
    EXPECT_EQ(app.locale_language_code(), "");
    app.set_device_locale("ko_KR.UTF-8");
    EXPECT_EQ(app.system_language(), SystemLanguage::korean);
    EXPECT_EQ(app.locale_language_code(), "ko");
    EXPECT_STREQ(system_language_name(app.system_language()), "korean");
}
