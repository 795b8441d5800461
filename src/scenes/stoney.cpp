/*
 * Lights a figure whose find is already recorded, and records a new find when power arrives. The
 * activated flag keeps repeated calls of PowerUp from recording it again.
 */
#include "scenes/stoney.hpp"

#include "engine/debug.hpp"
#include "engine/game_object.hpp"
#include "engine/render/animator.hpp"
#include "flow/game_manager.hpp"
#include "progress/save_control.hpp"

namespace qx {

void Stoney::start() {
    // The flag limits the hiding to the first run of start.
    if (!isStarted) {
        isStarted = true;
        if (!GameManager::IS_OPULIX) game_object().set_active(false);
    }
    const GameManager* gm = GameManager::instance;
    // Without a manager the level is -1, which the range check below turns away.
    const int level = gm ? gm->currentLvl : -1;
    if (level >= 0 && level < static_cast<int>(SaveControl::easterGot.size()) &&
        SaveControl::easterGot[static_cast<size_t>(level)] > 0) {
        LightUp();
    }
}

void Stoney::LightUp() {
    if (auto* a = get_component<engine::Animator>()) a->set_bool("powered", true);
}

void Stoney::PowerUp() {
    if (activated) return;
    activated = true;
    GameManager::GotEaster();
    LightUp();
    engine::Debug::Log("ACTIVATE STONEY");
}

}  // namespace qx
