// The desktop backends for a run that needs a window, a screenshot or a recording.
#pragma once

#include <string>

#include "platform/desktop/desktop_backends.hpp"

namespace app {

// Loads them (once a run); none, with one line in `error`, when they cannot be.
const desktop::Backends* load_desktop_backends(std::string& error);

}  // namespace app
