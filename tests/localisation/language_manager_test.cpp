// Which language the game speaks, and what each lookup yields.
#include <gtest/gtest.h>

#include <string>

#include "engine/world.hpp"
#include "localisation/arabic_shaping.hpp"
#include "flow/class_wide_state.hpp"
#include "localisation/language_manager.hpp"
#include "progress/save_control.hpp"

using qx::Language;
using qx::LanguageManager;
using qx::SaveControl;

namespace {

// A run with a progress store, a device language and locale code, and maybe a pick.
class Device : public ::testing::Test {
protected:
    // Each call overwrites the device language, the locale code and the pick together, so nothing
    // carries over from an earlier call in the same test. The default pick of -1 stands for no
    // pick.
    void set(Language device, const std::string& code = "", int pick = -1) {
        world.app().set_system_language(device);
        world.app().set_locale_language_code(code);
        store->languageChosen = pick;
    }
    // The language switches and the store's instance pointer are static and would outlive the
    // fixture. The debug language test, for one, ends with a run language still in force.
    void TearDown() override { qx::ResetClassWideState(); }

    // Must stay above store: members are initialised in the order of declaration, and the store is
    // created inside this world.
    engine::World world;
    SaveControl* store = &world.create_object("SaveControl").add_component<SaveControl>();
};

// Looks the text up anew on each call, so the result follows whatever set() chose last.
const std::string& later() { return LanguageManager::GetTranslated(LanguageManager::rateboxLater); }

}  // namespace

// Walks through the order of precedence: a valid pick first, then the device language, and the
// locale code when the device is unknown. With a German device and pick 13, the pick is dropped
// and the result is German with id 3.
TEST_F(Device, CurrentLanguageComesFromThePickThenTheDevice) {
    struct Case {
        const char* name;
        Language device;
        const char* code;
        int pick;
        Language language;
        // -1 when the language is not among the thirteen numbered ones. That does not mean it
        // lacks texts: simplified Chinese has id -1 and still reads its own label.
        int id;
        const char* reset_label;
    };
    const Case cases[] = {
        {"no pick, French device", Language::french, "fr", -1, Language::french, 5, "Réinitialiser le progrès"},
        {"no pick, Dutch device", Language::dutch, "nl", -1, Language::dutch, -1, "Reset progress"},
        {"no pick, simplified Chinese device", Language::chinese_simplified, "zh", -1, Language::chinese_simplified,
         -1, "重置进度"},
        {"unknown device, Hindi locale", Language::unknown, "hi", -1, LanguageManager::HINDI, 9, "प्रगति रीसेट करें"},
        {"unknown device, other locale", Language::unknown, "sw", -1, Language::unknown, -1, "Reset progress"},
        {"the pick wins over the device", Language::french, "fr", 4, Language::polish, 4, "Resetuj postęp"},
        {"pick 9 is Hindi", Language::english, "en", 9, LanguageManager::HINDI, 9, "प्रगति रीसेट करें"},
        {"a pick beyond 12 is ignored", Language::german, "de", 13, Language::german, 3, "Fortschritt zurücksetzen"},
        {"an odd negative pick is ignored", Language::italian, "it", -7, Language::italian, 1, "Resetta progresso"},
    };
    for (const Case& c : cases) {
        set(c.device, c.code, c.pick);
        EXPECT_EQ(LanguageManager::getUserLanguage(), c.language) << c.name;
        EXPECT_EQ(LanguageManager::getUserLanguageId(), c.id) << c.name;
        // The label shows what the player would read. Dutch is reported as the user's language but
        // has no text here, so the lookup yields the English one.
        EXPECT_EQ(LanguageManager::GetTranslated(LanguageManager::RESET_PROGRESS), c.reset_label) << c.name;
    }
}

TEST_F(Device, ChineseVariantsReachTheirOwnEntries) {
    set(Language::chinese_simplified);
    // Simplified Chinese has no id in LANGUAGE_IDS, so this test reaches it through the device
    // language and not through a pick.
    EXPECT_EQ(later(), "后来");
    set(Language::english, "en", 10);
    EXPECT_EQ(later(), "後來") << "id 10 is Chinese";
    EXPECT_EQ(LanguageManager::GetTranslated(LanguageManager::rateboxMessage), "相當請！");
}

TEST_F(Device, MissingEntriesFallBackToEnglish) {
    set(Language::english, "en", 12);  // Japanese
    EXPECT_EQ(LanguageManager::GetTranslated(LanguageManager::YEAR_PREFIX), "");
    EXPECT_EQ(LanguageManager::GetTranslated(LanguageManager::YEAR_SUFFIX), "年目");
    set(Language::english, "en", 4);  // Polish
    // The language is settled separately for each table. Polish has a prefix entry but no suffix
    // entry, so the same pick gives English for the suffix and Polish for the prefix.
    EXPECT_EQ(LanguageManager::getUserLanguageForDict(LanguageManager::YEAR_SUFFIX), Language::english);
    EXPECT_EQ(LanguageManager::GetTranslated(LanguageManager::YEAR_SUFFIX), "");
    EXPECT_EQ(LanguageManager::GetTranslated(LanguageManager::YEAR_PREFIX), "ROK  ");
    set(Language::english, "en", 9);  // Hindi has no suffix either
    EXPECT_EQ(LanguageManager::getUserLanguageForDict(LanguageManager::YEAR_SUFFIX), Language::english);
    EXPECT_EQ(LanguageManager::getUserLanguageForDict(LanguageManager::YEAR_PREFIX), LanguageManager::HINDI);
}

TEST_F(Device, DebugLanguageOverridesLookupsButNotTheId) {
    set(Language::french, "fr");
    // While this flag is on, lookups use DEBUG_LANGUAGE, but the id is still worked out from the
    // pick and the device, which is why French's 5 comes back below.
    LanguageManager::USE_DEBUG_LANGUAGE = true;
    EXPECT_EQ(LanguageManager::DEBUG_LANGUAGE, LanguageManager::HINDI);
    EXPECT_EQ(LanguageManager::GetTranslated(LanguageManager::rateboxNo), "नहीं");
    EXPECT_EQ(LanguageManager::getUserLanguageId(), 5);

    // Turned off by hand so that the next two lines can tell a refused id from an accepted one: 13
    // lies past the last id, 12, and must leave the flag off.
    LanguageManager::USE_DEBUG_LANGUAGE = false;
    EXPECT_FALSE(LanguageManager::UseLanguageForRun(13));
    EXPECT_FALSE(LanguageManager::USE_DEBUG_LANGUAGE);
    EXPECT_TRUE(LanguageManager::UseLanguageForRun(7));
    // Id 7 is Russian, and it wins over the French device for the rest of the run.
    EXPECT_EQ(LanguageManager::GetTranslated(LanguageManager::rateboxNo), "НЕТ");
    EXPECT_EQ(store->languageChosen, -1) << "a language for the run is not a pick";
}

TEST(LanguageManager, WithoutAProgressStoreTheDeviceIsUnknown) {
    // A precondition, not the thing under test: a store left behind by an earlier test would
    // supply a device language and make the checks below meaningless.
    ASSERT_EQ(SaveControl::instance, nullptr);
    EXPECT_EQ(LanguageManager::getUserLanguage(), Language::unknown);
    EXPECT_EQ(LanguageManager::getUserLanguageId(), -1);
    EXPECT_EQ(LanguageManager::GetTranslated(LanguageManager::endingEnd), "THE END");
}

TEST(LanguageManager, LanguageIdsInOrder) {
    const Language expected[] = {Language::english,    Language::italian, Language::spanish, Language::german,
                                 Language::polish,     Language::french,  Language::portuguese,
                                 Language::russian,    Language::arabic,  LanguageManager::HINDI,
                                 Language::chinese,    Language::korean,  Language::japanese};
    // An ASSERT, because the loop indexes expected by id and a fourteenth entry would read past
    // the end of the array.
    ASSERT_EQ(LanguageManager::LANGUAGE_IDS.size(), 13u);
    int id = 0;
    for (const auto& [key, language] : LanguageManager::LANGUAGE_IDS) {
        // The keys have to run from 0 upwards without a gap, since a pick is stored as such a
        // number and the loop compares by position.
        EXPECT_EQ(key, id);
        EXPECT_EQ(language, expected[id]) << id;
        ++id;
    }
    // Hindi's value lies outside the range below 100 that the table test accepts for the other
    // languages, so that test has to name it separately.
    EXPECT_EQ(static_cast<int>(LanguageManager::HINDI), 101);
}

TEST(LanguageManager, TablesHoldEnglishAndTheirOwnLanguages) {
    const qx::TranslationTable* tables[] = {
        &LanguageManager::endingEnd,    &LanguageManager::RESET_PROGRESS,      &LanguageManager::ZELMwork,
        &LanguageManager::VARNOwork,    &LanguageManager::OBRILTwork,          &LanguageManager::DUNSEwork,
        &LanguageManager::YEAR_PREFIX,  &LanguageManager::YEAR_SUFFIX,         &LanguageManager::END_SCREEN_1ST_LINE,
        &LanguageManager::END_SCREEN_2ND_LINE, &LanguageManager::rateboxTitle, &LanguageManager::rateboxMessage,
        &LanguageManager::rateboxOkay,  &LanguageManager::rateboxLater,        &LanguageManager::rateboxNo,
        &LanguageManager::HINT,
    };
    for (const qx::TranslationTable* t : tables) {
        // English is what a lookup falls back to when the language has no entry, so no table may
        // lack it.
        EXPECT_TRUE(t->count(Language::english));
        EXPECT_FALSE(LanguageManager::shouldUseArial(*t));
        for (const auto& [language, text] : *t) {
            // Catches an entry filed under a stray number that is no language at all.
            EXPECT_TRUE(language == LanguageManager::HINDI || static_cast<int>(language) < 100);
        }
    }
    // The exact sizes reveal a lost or extra entry. Fourteen is the thirteen languages with an id
    // plus simplified Chinese.
    EXPECT_EQ(LanguageManager::YEAR_SUFFIX.size(), 7u) << "seven languages have a suffix entry";
    EXPECT_EQ(LanguageManager::YEAR_PREFIX.size(), 14u);
    EXPECT_EQ(LanguageManager::rateboxNo.size(), 14u);
    // Every language of the language buttons reads the hint button in its own words.
    for (const auto& [id, language] : LanguageManager::LANGUAGE_IDS) {
        EXPECT_TRUE(LanguageManager::HINT.count(language)) << "language " << id;
        // An entry copied over from English would pass the count check above, so the other
        // languages are also compared with the English word.
        if (language != Language::english) {
            EXPECT_NE(LanguageManager::HINT.at(language), "Hint") << "language " << id;
        }
    }
}

TEST(LanguageManager, PrefixSpacesAndTheJoinerAreKept) {
    const auto& prefix = LanguageManager::YEAR_PREFIX;
    // The trailing spaces are part of the text and differ by language: two after YEAR and ROK, one
    // after ANNÉE. Trimming them would change these entries.
    EXPECT_EQ(prefix.at(Language::english), "YEAR  ");
    EXPECT_EQ(prefix.at(Language::polish), "ROK  ");
    EXPECT_EQ(prefix.at(Language::french), "ANNÉE ");
    EXPECT_EQ(prefix.at(Language::russian), "ГОД ");
    EXPECT_EQ(prefix.at(Language::chinese), "第 ");
    EXPECT_EQ(prefix.at(LanguageManager::HINDI), "वर्ष ");
    EXPECT_EQ(LanguageManager::YEAR_SUFFIX.at(Language::russian), "-Й");

    const std::string& hindi = LanguageManager::END_SCREEN_1ST_LINE.at(LanguageManager::HINDI);
    // Spelled as its UTF-8 bytes because the character is invisible in an editor.
    const std::string joiner = "\xE2\x80\x8D";
    const size_t at = hindi.find(joiner);
    // Must stop the test on failure: with npos, at + 1 would wrap round to 0 and the next search
    // would start from the beginning.
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(hindi.find(joiner, at + 1), std::string::npos) << "exactly one joiner";
    // The text ends in a space and an exclamation mark, so searching back from size - 3 skips that
    // last space and finds the one before the final word. The joiner has to come after it.
    EXPECT_GT(at, hindi.rfind(' ', hindi.size() - 3)) << "inside the last word";
    EXPECT_EQ(hindi.substr(hindi.size() - 2), " !");
}

TEST(LanguageManager, ArabicEntriesAreStoredInDisplayForm) {
    EXPECT_EQ(LanguageManager::rateboxNo.at(Language::arabic), "\xEF\xBB\xBB") << "lam-alef ligature U+FEFB";
    // The literal is in logical order, as typed, while the table holds joined forms in visual
    // order. Shaping the literal gives the form to compare with.
    EXPECT_EQ(LanguageManager::endingEnd.at(Language::arabic), qx::shape_arabic_for_display("النهاية"));
    EXPECT_EQ(LanguageManager::YEAR_SUFFIX.at(Language::arabic), qx::shape_arabic_for_display(" السنة"));
    // Shaping turns the word round but must leave the leading space in front. One byte is enough
    // to check, as a space is a single byte in UTF-8.
    EXPECT_EQ(LanguageManager::YEAR_SUFFIX.at(Language::arabic)[0], ' ');
    EXPECT_EQ(LanguageManager::YEAR_PREFIX.at(Language::arabic), "");
}
