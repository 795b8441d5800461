// What the scene controller asks of the level select and the menu. Those panels come
// with the menus; until then the level select only opens and closes, and the rest does
// nothing the player could see.
#include "engine/debug.hpp"
#include "engine/game_object.hpp"
#include "flow/game_manager.hpp"

namespace qx {

void GameManager::ShowLevels() {
    engine::GameObject* panel = levelSelect.get();
    if (!panel) return;
    if (panel->active_self()) {
        if (canHideOptions) panel->set_active(false);
        return;
    }
    panel->set_active(true);
}
void GameManager::ShowNormalLevels() {}
void GameManager::pushGoodLevel(int) {}
void GameManager::ChangeLevelsSortingLayer(const std::string&) {}
void GameManager::updateWinterButtonsLevels() {}
void GameManager::HideOptions() {}

void GameManager::ClickLanguage(int which) {
    engine::Debug::Log("Click: " + std::to_string(which));
    languageChosen = which < 0 ? 0 : which;
}

}  // namespace qx
