// Every cell of the seventeen translation tables against the translators' texts, kept
// beside this test in translations.txt: a changed, lost or extra entry in any table
// shows up by table and language.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "localisation/arabic_shaping.hpp"
#include "localisation/language_manager.hpp"

using qx::Language;
using qx::LanguageManager;
using qx::TranslationTable;

namespace {

// One line of translations.txt. The present flag keeps a cell that reads none apart from a quoted
// text, and the line number is there for failure messages.
struct Cell {
    std::string table, language;
    bool present = false;  // false: the table has no entry for the language
    std::string text;
    int line = 0;
};

// Covers codes up to 0xFFFF, which is all that four hex digits can give. For example 0xE9 takes
// the two-byte branch: 0xC0 | 3 is 0xC3 and 0x80 | 0x29 is 0xA9.
void AppendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The text between the quotes, with each \uXXXX written out as its character.
std::string Unescape(const std::string& quoted) {
    std::string out;
    for (size_t i = 0; i < quoted.size(); ++i) {
        // An escape needs six characters, so one cut short at the end of the text is copied as it
        // stands.
        if (quoted.compare(i, 2, "\\u") == 0 && i + 6 <= quoted.size()) {
            AppendUtf8(out, static_cast<unsigned>(std::stoul(quoted.substr(i + 2, 4), nullptr, 16)));
            // Five here and one from the loop step over the whole six-character escape.
            i += 5;
        } else {
            out += quoted[i];
        }
    }
    return out;
}

// Reports each malformed line and carries on, so one run shows them all. Such lines add no cell,
// which the caller then notices by the count.
std::vector<Cell> ReadTranslations() {
    const std::string path = std::string(QUORLEX_TEST_DIR) + "/localisation/translations.txt";
    std::ifstream in(path);
    EXPECT_TRUE(in.good()) << "cannot read " << path;
    std::vector<Cell> cells;
    std::string line;
    // Counts comment and blank lines too, so the number matches the one an editor shows.
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        const size_t a = line.find('\t');
        // A missing first tab is passed on as npos, so the single check below covers both tabs.
        // Searching from npos + 1 would wrap and start again at 0.
        const size_t b = a == std::string::npos ? a : line.find('\t', a + 1);
        if (b == std::string::npos) {
            ADD_FAILURE() << path << ":" << number << ": expected table, language and text separated by tabs";
            continue;
        }
        Cell c;
        c.table = line.substr(0, a);
        c.language = line.substr(a + 1, b - a - 1);
        c.line = number;
        const std::string text = line.substr(b + 1);
        if (text == "none") {
            c.present = false;
        } else if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
            c.present = true;
            c.text = Unescape(text.substr(1, text.size() - 2));
        } else {
            ADD_FAILURE() << path << ":" << number << ": a text is quoted or reads none";
            continue;
        }
        cells.push_back(std::move(c));
    }
    return cells;
}

// Keyed by the names used in the text file. A table added here also needs fourteen lines in that
// file, or the count check in the test fails.
const std::map<std::string, const TranslationTable*> kTables = {
    {"endingEnd", &LanguageManager::endingEnd},
    {"RESET_PROGRESS", &LanguageManager::RESET_PROGRESS},
    {"ZELMwork", &LanguageManager::ZELMwork},
    {"VARNOwork", &LanguageManager::VARNOwork},
    {"OBRILTwork", &LanguageManager::OBRILTwork},
    {"DUNSEwork", &LanguageManager::DUNSEwork},
    {"YEAR_PREFIX", &LanguageManager::YEAR_PREFIX},
    {"YEAR_SUFFIX", &LanguageManager::YEAR_SUFFIX},
    {"END_SCREEN_1ST_LINE", &LanguageManager::END_SCREEN_1ST_LINE},
    {"END_SCREEN_2ND_LINE", &LanguageManager::END_SCREEN_2ND_LINE},
    {"rateboxTitle", &LanguageManager::rateboxTitle},
    {"rateboxMessage", &LanguageManager::rateboxMessage},
    {"rateboxOkay", &LanguageManager::rateboxOkay},
    {"rateboxLater", &LanguageManager::rateboxLater},
    {"rateboxNo", &LanguageManager::rateboxNo},
    {"PROGRESS_SET_ASIDE", &LanguageManager::PROGRESS_SET_ASIDE},
    {"PROGRESS_NOT_SAVED", &LanguageManager::PROGRESS_NOT_SAVED},
};

// The file's spelling of each language. Simplified Chinese and Chinese are separate columns, and
// Hindi comes from LanguageManager and not from the enum.
const std::map<std::string, Language> kLanguages = {
    {"English", Language::english},       {"Polish", Language::polish},
    {"Japanese", Language::japanese},     {"French", Language::french},
    {"German", Language::german},         {"Korean", Language::korean},
    {"Italian", Language::italian},       {"Russian", Language::russian},
    {"Arabic", Language::arabic},         {"Portuguese", Language::portuguese},
    {"Spanish", Language::spanish},       {"ChineseSimplified", Language::chinese_simplified},
    {"Chinese", Language::chinese},       {"Hindi", LanguageManager::HINDI},
};

}  // namespace

// Compares in both directions: each line of the file is looked up in its table, then the table
// sizes show entries the file does not have.
TEST(TranslationTables, EveryCellHoldsTheTranslatorsTextAndNoTableHoldsMore) {
    const std::vector<Cell> cells = ReadTranslations();
    // Each table names each of the fourteen languages once, with a text or with none.
    ASSERT_EQ(cells.size(), kTables.size() * kLanguages.size());
    // With 17 times 14, or 238, cells, no pair named twice and each name known, every table and
    // language pair must occur exactly once.
    std::set<std::pair<std::string, std::string>> named;
    std::map<std::string, size_t> entries;
    for (const Cell& c : cells) {
        SCOPED_TRACE(c.table + ", " + c.language + " (line " + std::to_string(c.line) + ")");
        EXPECT_TRUE(named.emplace(c.table, c.language).second) << "named twice";
        const auto table = kTables.find(c.table);
        const auto language = kLanguages.find(c.language);
        // These two stop the test because both iterators are dereferenced right after.
        ASSERT_NE(table, kTables.end()) << "no such table";
        ASSERT_NE(language, kLanguages.end()) << "no such language";
        const auto entry = table->second->find(language->second);
        if (!c.present) {
            EXPECT_EQ(entry, table->second->end()) << "an entry where the table has none";
            continue;
        }
        // Counts only cells with a text, for the size comparison at the end.
        ++entries[c.table];
        ASSERT_NE(entry, table->second->end()) << "the entry is missing";
        // Arabic is stored as it is drawn.
        const std::string expected =
            language->second == Language::arabic ? qx::shape_arabic_for_display(c.text) : c.text;
        EXPECT_EQ(entry->second, expected);
    }
    // Each entry the file names has been found by now, so a larger table holds something extra. A
    // table without any text reads as 0 here, since the map creates the missing count.
    for (const auto& [name, table] : kTables) EXPECT_EQ(table->size(), entries[name]) << name;
}
