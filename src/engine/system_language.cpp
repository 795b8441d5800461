/*
 * Maps locale strings to a language value or a bare code, and language values to names. Both
 * locale functions go through split_locale, which cuts the string into lower-case parts, so the
 * comparisons after it use lower-case text only. Chinese is decided by script and region in code,
 * while other languages come from a table keyed by the language part alone. The tables are
 * constant and searched from the front, and there is no shared state to set up.
 */
#include "engine/system_language.hpp"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

namespace engine {

namespace {

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char can hold for bytes above 127.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Splits "zh_Hant-TW.UTF-8@x" into its language, script and region parts (lower case).
struct LocaleParts {
    std::string language, script, region;
};

// "zh_Hant-TW.UTF-8@x" is cut at the '.' and splits into "zh", "hant" and "tw". When neither '.'
// nor '@' is found, both finds give npos and substr keeps the whole string.
LocaleParts split_locale(std::string_view locale) {
    // The codeset and modifier say nothing about the language.
    locale = locale.substr(0, std::min(locale.find('.'), locale.find('@')));
    std::vector<std::string> parts;
    size_t begin = 0;
    // Runs one step past the last character so that the final part is stored too. An empty locale
    // gives one empty part, and so an empty language.
    for (size_t i = 0; i <= locale.size(); ++i) {
        if (i == locale.size() || locale[i] == '_' || locale[i] == '-') {
            parts.push_back(lower(locale.substr(begin, i - begin)));
            begin = i + 1;
        }
    }
    LocaleParts p;
    p.language = parts.empty() ? "" : parts[0];
    for (size_t i = 1; i < parts.size(); ++i) {
        // Parts are told apart by length, not position: the first one of four characters is the
        // script, and the first other one is the region. "sr_Latn_RS" and "sr_RS_Latn" therefore
        // give the same result. Once a field is filled it is not overwritten.
        if (parts[i].size() == 4 && p.script.empty()) p.script = parts[i];
        else if (p.region.empty()) p.region = parts[i];
    }
    return p;
}

// A row of the code table. Codes have to be lower case to match what split_locale returns. Several
// codes may share a value, as "nb", "nn" and "no" do for Norwegian. "zh" has no row because
// system_language_for_locale settles it before the search.
struct Entry {
    const char* code;
    SystemLanguage language;
};

// ISO 639-1 codes (and the old codes still in use for Hebrew and Indonesian).
constexpr Entry kCodes[] = {
    {"af", SystemLanguage::afrikaans},  {"ar", SystemLanguage::arabic},     {"eu", SystemLanguage::basque},
    {"be", SystemLanguage::belarusian}, {"bg", SystemLanguage::bulgarian},  {"ca", SystemLanguage::catalan},
    {"cs", SystemLanguage::czech},      {"da", SystemLanguage::danish},     {"nl", SystemLanguage::dutch},
    {"en", SystemLanguage::english},    {"et", SystemLanguage::estonian},   {"fo", SystemLanguage::faroese},
    {"fi", SystemLanguage::finnish},    {"fr", SystemLanguage::french},     {"de", SystemLanguage::german},
    {"el", SystemLanguage::greek},      {"he", SystemLanguage::hebrew},     {"iw", SystemLanguage::hebrew},
    {"hu", SystemLanguage::hungarian},  {"is", SystemLanguage::icelandic},  {"id", SystemLanguage::indonesian},
    {"in", SystemLanguage::indonesian}, {"it", SystemLanguage::italian},    {"ja", SystemLanguage::japanese},
    {"ko", SystemLanguage::korean},     {"lv", SystemLanguage::latvian},    {"lt", SystemLanguage::lithuanian},
    {"nb", SystemLanguage::norwegian},  {"nn", SystemLanguage::norwegian},  {"no", SystemLanguage::norwegian},
    {"pl", SystemLanguage::polish},     {"pt", SystemLanguage::portuguese}, {"ro", SystemLanguage::romanian},
    {"ru", SystemLanguage::russian},    {"sr", SystemLanguage::serbo_croatian},
    {"hr", SystemLanguage::serbo_croatian},                                 {"bs", SystemLanguage::serbo_croatian},
    {"sk", SystemLanguage::slovak},     {"sl", SystemLanguage::slovenian},  {"es", SystemLanguage::spanish},
    {"sv", SystemLanguage::swedish},    {"th", SystemLanguage::thai},       {"tr", SystemLanguage::turkish},
    {"uk", SystemLanguage::ukrainian},  {"vi", SystemLanguage::vietnamese},
};

// Has a row for each value of the enumeration; a value added there needs one here too, or its name
// comes out as "other".
constexpr std::pair<SystemLanguage, const char*> kNames[] = {
    {SystemLanguage::unknown, "unknown"},       {SystemLanguage::afrikaans, "afrikaans"},
    {SystemLanguage::arabic, "arabic"},         {SystemLanguage::basque, "basque"},
    {SystemLanguage::belarusian, "belarusian"}, {SystemLanguage::bulgarian, "bulgarian"},
    {SystemLanguage::catalan, "catalan"},       {SystemLanguage::chinese, "chinese"},
    {SystemLanguage::chinese_simplified, "chinese_simplified"},
    {SystemLanguage::czech, "czech"},           {SystemLanguage::danish, "danish"},
    {SystemLanguage::dutch, "dutch"},           {SystemLanguage::english, "english"},
    {SystemLanguage::estonian, "estonian"},     {SystemLanguage::faroese, "faroese"},
    {SystemLanguage::finnish, "finnish"},       {SystemLanguage::french, "french"},
    {SystemLanguage::german, "german"},         {SystemLanguage::greek, "greek"},
    {SystemLanguage::hebrew, "hebrew"},         {SystemLanguage::hungarian, "hungarian"},
    {SystemLanguage::icelandic, "icelandic"},   {SystemLanguage::indonesian, "indonesian"},
    {SystemLanguage::italian, "italian"},       {SystemLanguage::japanese, "japanese"},
    {SystemLanguage::korean, "korean"},         {SystemLanguage::latvian, "latvian"},
    {SystemLanguage::lithuanian, "lithuanian"}, {SystemLanguage::norwegian, "norwegian"},
    {SystemLanguage::polish, "polish"},         {SystemLanguage::portuguese, "portuguese"},
    {SystemLanguage::romanian, "romanian"},     {SystemLanguage::russian, "russian"},
    {SystemLanguage::serbo_croatian, "serbo_croatian"},
    {SystemLanguage::slovak, "slovak"},         {SystemLanguage::slovenian, "slovenian"},
    {SystemLanguage::spanish, "spanish"},       {SystemLanguage::swedish, "swedish"},
    {SystemLanguage::thai, "thai"},             {SystemLanguage::turkish, "turkish"},
    {SystemLanguage::ukrainian, "ukrainian"},   {SystemLanguage::vietnamese, "vietnamese"},
};

}  // namespace

std::string locale_language_code(std::string_view locale) {
    const std::string code = split_locale(locale).language;
    // The codeset is already gone and the case lowered, so "C.UTF-8" arrives here as "c" and gives
    // an empty code.
    if (code == "c" || code == "posix") return "";
    return code;
}

SystemLanguage system_language_for_locale(std::string_view locale) {
    const LocaleParts p = split_locale(locale);
    if (p.language == "zh") {
        // An explicit script outweighs the region: "zh-Hant-CN" gives the general value although
        // "zh_CN" gives simplified. A bare "zh" has neither and gets the general value.
        const bool simplified = p.script == "hans" ||
                                (p.script.empty() && (p.region == "cn" || p.region == "sg" || p.region == "my"));
        return simplified ? SystemLanguage::chinese_simplified : SystemLanguage::chinese;
    }
    for (const Entry& e : kCodes) {
        if (p.language == e.code) return e.language;
    }
    // Reached by "C", "POSIX", an empty locale and codes without a row, such as "hi";
    // locale_language_code still returns "hi" for the last.
    return SystemLanguage::unknown;
}

const char* system_language_name(SystemLanguage language) {
    for (const auto& [value, name] : kNames) {
        if (value == language) return name;
    }
    // Games may define larger values of their own, which have no row. The result is a string
    // literal in each case, so callers never free it.
    return "other";
}

}  // namespace engine
