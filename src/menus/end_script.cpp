#include "menus/end_script.hpp"

#include <algorithm>
#include <string>

#include "engine/debug.hpp"
#include "engine/ui/ui.hpp"
#include "engine/world.hpp"
#include "flow/game_manager.hpp"
#include "localisation/language_manager.hpp"
#include "progress/save_control.hpp"

namespace qx {

void EndScript::start() {
    // A camera left over from the level scenes would draw over this screen.
    if (engine::GameObject* stale = world().find("_Pro Main Camera")) {
        engine::Debug::Log("Nuking root");
        world().destroy(*stale);
    }
    const SaveControl* store = SaveControl::instance;
    const auto& levels = store ? store->StrawberriesLevels : std::vector<int>{};
    const auto& marks = SaveControl::strawberryGot;
    const auto got = std::count_if(levels.begin(), levels.end(), [&](int n) {
        return n >= 0 && n < static_cast<int>(marks.size()) && marks[static_cast<size_t>(n)] == 1;
    });
    engine::Debug::Log(got == static_cast<long>(levels.size()) ? " GOOD ENDING" : " BAD ENDING");

    if (engine::TextLabel* t = endline.get()) t->set_text(LanguageManager::GetTranslated(LanguageManager::endingEnd));
    if (engine::TextLabel* t = thank.get()) t->set_text(LanguageManager::GetTranslated(LanguageManager::END_SCREEN_1ST_LINE));
    if (engine::TextLabel* t = review.get()) t->set_text(LanguageManager::GetTranslated(LanguageManager::END_SCREEN_2ND_LINE));
    if (engine::GameObject* b = mobileReviewButton.get()) b->set_active(true);
}

void EndScript::ShowStoreRatingDialog() { world().app().open_url(std::string(kStorePageLink)); }

void EndScript::GoBack() {
    if (backing) return;
    backing = true;
    // The end screen counts as the level after the last; the first level is played
    // afresh, so it is prepared like any level.
    if (GameManager* gm = GameManager::instance) gm->currentLvl = 0;
    world().scenes().load("LVL0");
}

}  // namespace qx
