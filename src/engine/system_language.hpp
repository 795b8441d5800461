// The language the device is set to, as a backend reports it to the game.
//
// A backend reads the device's locale (the locale environment on desktop, the browser's
// preferred language on the web) and hands it to Application::set_device_locale, which
// keeps both the recognised language and the bare language code ("fr", "hi"), so a game
// can still act on a code the enumeration has no value for.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Values stay below 100; games may use larger values for languages of their own.
enum class SystemLanguage : int {
    unknown = 0,
    afrikaans, arabic, basque, belarusian, bulgarian, catalan, chinese, chinese_simplified,
    czech, danish, dutch, english, estonian, faroese, finnish, french, german, greek, hebrew,
    hungarian, icelandic, indonesian, italian, japanese, korean, latvian, lithuanian,
    norwegian, polish, portuguese, romanian, russian, serbo_croatian, slovak, slovenian,
    spanish, swedish, thai, turkish, ukrainian, vietnamese,
};

// The lower-case language part of a POSIX locale ("pt_BR.UTF-8@euro") or a browser
// language tag ("zh-Hant-TW"): "pt", "zh". Empty for "", "C" and "POSIX", which name
// no language.
std::string locale_language_code(std::string_view locale);

// The language a locale names, or unknown. Chinese is simplified for the mainland,
// Singapore and Malaysia (or the "Hans" script) and the general value otherwise.
SystemLanguage system_language_for_locale(std::string_view locale);

// "english", "chinese_simplified", ... for log lines and test messages.
const char* system_language_name(SystemLanguage language);

}  // namespace engine
