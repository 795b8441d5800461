// Tells the engine the device's language: on desktop from the locale environment, in a
// browser from its preferred language.
#pragma once

#include <string>

namespace engine {
class Application;
}

namespace app {

// The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty, or "".
std::string desktop_locale();

void apply_device_locale(engine::Application& application);

}  // namespace app
