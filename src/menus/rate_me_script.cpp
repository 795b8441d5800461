/*
 * Removes the main camera object when the scene starts and, on continue, moves the game on by one
 * level.
 */
#include "menus/rate_me_script.hpp"

#include <string>

#include "engine/debug.hpp"
#include "engine/world.hpp"
#include "flow/game_manager.hpp"

namespace qx {

void RateMeScript::start() {
    if (engine::GameObject* camera = world().find("Main Camera")) {
        engine::Debug::Log("Nuking root");
        world().destroy(*camera);
    }
    engine::Debug::Log("Not ios, no review!");
}

void RateMeScript::GoNext() {
    GameManager* gm = GameManager::instance;
    if (!gm) return;
    // Counted up before the name is built: from level 4 this loads LVL5.
    ++gm->currentLvl;
    world().scenes().load("LVL" + std::to_string(gm->currentLvl));
}

}  // namespace qx
