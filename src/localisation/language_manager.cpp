/*
 * Chooses the language and looks texts up in it. GetTranslated() relies on
 * getUserLanguageForDict(), which applies the developer switch or else getUserLanguage(), and
 * falls back to English.
 */
#include "localisation/language_manager.hpp"

#include <cassert>

#include "engine/world.hpp"
#include "progress/save_control.hpp"

namespace qx {

const std::map<int, Language> LanguageManager::LANGUAGE_IDS = {
    {0, Language::english},  {1, Language::italian},  {2, Language::spanish},    {3, Language::german},
    {4, Language::polish},   {5, Language::french},   {6, Language::portuguese}, {7, Language::russian},
    {8, Language::arabic},   {9, LanguageManager::HINDI}, {10, Language::chinese}, {11, Language::korean},
    {12, Language::japanese},
};

Language LanguageManager::getUserLanguage() {
    const SaveControl* store = SaveControl::instance;
    // A negative value means no pick. An id outside the map, such as 13, is ignored too and the
    // device decides.
    if (store && store->languageChosen >= 0) {
        if (auto it = LANGUAGE_IDS.find(store->languageChosen); it != LANGUAGE_IDS.end()) return it->second;
    }
    if (!store) return Language::unknown;
    const engine::Application& device = store->world().app();
    if (device.system_language() != Language::unknown) return device.system_language();
    return device.locale_language_code() == "hi" ? HINDI : Language::unknown;
}

Language LanguageManager::getUserLanguageForDict(const TranslationTable& table) {
    const Language language = USE_DEBUG_LANGUAGE ? DEBUG_LANGUAGE : getUserLanguage();
    return table.count(language) ? language : Language::english;
}

const std::string& LanguageManager::GetTranslated(const TranslationTable& table) {
    // The language is either in the table or English, so the search fails only for a table without
    // an English entry.
    const auto it = table.find(getUserLanguageForDict(table));
    assert(it != table.end() && "every table has an English entry");
    return it->second;
}

// Asks getUserLanguage() directly, so a language set by UseLanguageForRun() does not change this
// id.
int LanguageManager::getUserLanguageId() {
    const Language language = getUserLanguage();
    for (const auto& [id, l] : LANGUAGE_IDS) {
        if (l == language) return id;
    }
    return -1;
}

bool LanguageManager::UseLanguageForRun(int languageId) {
    const auto it = LANGUAGE_IDS.find(languageId);
    if (it == LANGUAGE_IDS.end()) return false;
    // Set only after the id is found, so an unknown id leaves an earlier choice in force.
    DEBUG_LANGUAGE = it->second;
    USE_DEBUG_LANGUAGE = true;
    return true;
}

}  // namespace qx
