// The language the game speaks and the texts its own code translates.
//
// The current language is the one the player picked (kept by the progress store), or
// else the device's: the engine's system language, or Hindi when the engine does not
// know the language and the device's locale code is "hi". Both the pick and the device
// are read through the live progress store (the device from the store's world), which
// lives for the whole run; without a live store there is no pick and the device counts
// as unknown, so lookups yield English.
//
// Every table has an English entry; a lookup in a language the table lacks yields it.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/system_language.hpp"

namespace qx {

using Language = engine::SystemLanguage;
using TranslationTable = std::map<Language, std::string>;

class LanguageManager {
public:
    // A language the engine does not report.
    static constexpr Language HINDI = static_cast<Language>(101);

    // Developer switch: when set, every lookup uses DEBUG_LANGUAGE.
    static thread_local bool USE_DEBUG_LANGUAGE;
    static thread_local Language DEBUG_LANGUAGE;

    // The language ids of the language buttons and of the stored pick, 0 to 12.
    static const std::map<int, Language> LANGUAGE_IDS;

    static const TranslationTable endingEnd;
    static const TranslationTable RESET_PROGRESS;
    static const TranslationTable HINT;
    static const TranslationTable ZELMwork;
    static const TranslationTable VARNOwork;
    static const TranslationTable OBRILTwork;
    static const TranslationTable DUNSEwork;
    static const TranslationTable YEAR_PREFIX;
    static const TranslationTable YEAR_SUFFIX;
    static const TranslationTable END_SCREEN_1ST_LINE;
    static const TranslationTable END_SCREEN_2ND_LINE;
    static const TranslationTable rateboxTitle;
    static const TranslationTable rateboxMessage;
    static const TranslationTable rateboxOkay;
    static const TranslationTable rateboxLater;
    static const TranslationTable rateboxNo;
    // What the player is told when the saved progress could not be read (it is kept
    // aside) or cannot be saved.
    static const TranslationTable PROGRESS_SET_ASIDE;
    static const TranslationTable PROGRESS_NOT_SAVED;

    // Each language's own name, in the order of the language ids (Arabic in display form).
    static const std::array<std::string, 13> LANGUAGE_NAMES;
    // Every table above, for tools that need every text the game can show.
    static const std::vector<const TranslationTable*>& AllTables();
    // The Arabic texts of the tables and names above in reading order.
    static const std::vector<std::string>& ArabicSourceTexts();

    static const std::string& GetTranslated(const TranslationTable& table);
    static Language getUserLanguageForDict(const TranslationTable& table);
    static Language getUserLanguage();
    // -1 when no language id has the current language.
    static int getUserLanguageId();
    static bool shouldUseArial(const TranslationTable&) { return false; }

    // Makes every lookup of this run use the language of `languageId`, as the developer
    // switch does; nothing is stored. False, changing nothing, for an unknown id.
    static bool UseLanguageForRun(int languageId);
};

}  // namespace qx
