// The desktop backends, for a run that needs a window, a screenshot or sound.
#pragma once

#include <string>

#include "platform/desktop/desktop_backends.hpp"

namespace app {

// Each loads its table (once a run); none, with one line in `error`, when it cannot.
const desktop::Backends* load_desktop_backends(std::string& error);
const desktop::SoundBackends* load_sound_backends(std::string& error);

}  // namespace app
