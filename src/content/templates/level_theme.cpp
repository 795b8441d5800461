/*
 * Chooses a level's look by the first rule that fits: wind, then a warp scene's name, then the
 * level number (up to 40, up to 66, beyond).
 */
#include "content/templates/level_theme.hpp"

namespace qx::content {

int level_theme(const std::string& scene, const SettingsData& settings) {
    if (settings.windDirection.x != 0 || settings.windDirection.y != 0) return 4;
    if (scene.rfind("LVLwarp", 0) == 0) return kWarpTheme;
    if (settings.level <= 40) return 0;
    return settings.level <= 66 ? 1 : 3;
}

std::string tile_sprite(int theme) { return theme <= 0 ? "tile/ground" : "tile/ground_" + std::to_string(theme); }

}  // namespace qx::content
