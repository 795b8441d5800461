/*
 * Picks the text of the year splash and keeps its own object alive across the scene change.
 * Progress is loaded before the first level not won is asked for, but a level settings object
 * found in the scene takes precedence with its own name.
 */
#include "scenes/show_last_year.hpp"

#include <cmath>

#include "engine/game_object.hpp"
#include "engine/world.hpp"
#include "flow/game_manager.hpp"
#include "flow/lvl_settings.hpp"
#include "progress/save_control.hpp"
#include "scenes/year_splash_script.hpp"

namespace qx {

// With lastLevelId 40, a lastWon of 40 gives "41" and 41 gives "1".
std::string ShowLastYear::YearOf(int lastWon, int lastLevelId) {
    // Past the last level (every level won) the game opens at the first one again.
    if (lastWon > lastLevelId) return "1";
    return std::to_string(lastWon + 1);
}

void ShowLastYear::start() {
    if (GameManager::IS_MOBILE) {
        const engine::Screen& s = world().screen();
        // Keeps the screen's proportions at a height of 600: 1920 by 1080 becomes 1066 by 600.
        const int w = s.height() > 0 ? static_cast<int>(std::floor(static_cast<double>(s.width()) / s.height() * 600)) : 0;
        world().screen().set_resolution(w, 600, true);
    }
    world().dont_destroy_on_load(game_object());

    SaveControl* store = SaveControl::instance;
    int n = 0;
    if (store) {
        store->Load();
        n = store->LastWonLevel();
    }
    YearSplashScript* screen = yearSplashScript.get();
    if (!screen) return;
    engine::GameObject* manager = world().find_with_tag("LVLmanager");
    if (const LVLsettings* settings = manager ? manager->get_component<LVLsettings>() : nullptr) {
        screen->ShowSplashForever(settings->levelName);
        return;
    }
    // Without a store both numbers are 0, which gives "1".
    screen->ShowSplashForever(YearOf(n, store ? store->lastLevelId : 0));
}

}  // namespace qx
