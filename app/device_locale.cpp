/*
 * Passes the engine one locale string, unparsed, taken from the browser or the process environment
 * as chosen at compile time.
 */
#include "device_locale.hpp"

#include <cstdlib>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/screen.hpp"

namespace app {

std::string desktop_locale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // With LC_ALL empty, LC_MESSAGES unset and LANG=de_DE.UTF-8 this gives "de_DE.UTF-8",
        // suffix included.
        if (const char* v = std::getenv(name); v && *v) return v;
    }
    return "";
}

void apply_device_locale(engine::Application& application) {
#ifdef __EMSCRIPTEN__
    application.set_device_locale(emscripten_run_script_string("navigator.language || ''"));
#else
    application.set_device_locale(desktop_locale());
#endif
}

}  // namespace app
