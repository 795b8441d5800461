// Which of the five looks a level scene wears: 0 the first years (meadow), 1 the middle
// years (sand), 2 the warp zones (violet), 3 the last years (ash), 4 the winter levels
// (snow). The scene controller picks the ground, vignette and bloom of the same index
// when it prepares the level; the board's tiles are built in the matching stone.
#pragma once

#include <string>

#include "content/formats/level_data.hpp"

namespace qx::content {

inline constexpr int kWarpTheme = 2;

int level_theme(const std::string& scene, const SettingsData& settings);

// The picture of a tile of that look.
std::string tile_sprite(int theme);

}  // namespace qx::content
