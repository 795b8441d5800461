// Reads sound-effect presets (TOML). The format is described in content/sounds/README.md.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "synth/sound_preset.hpp"

namespace synth {

// `file` names the text in error lines. On a problem returns none and sets `error` to
// one line naming the file, the line and what is wrong.
std::optional<SoundPreset> read_sound_preset(std::string_view text, const std::string& file, std::string& error);

}  // namespace synth
