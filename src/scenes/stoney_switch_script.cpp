/*
 * Lights the switch whenever power arrives and, if the level has all its finds, opens the pyramid
 * 0.1 seconds later. PowerUp may queue Go several times, but activated lets only the first one
 * through.
 */
#include "scenes/stoney_switch_script.hpp"

#include "engine/debug.hpp"
#include "engine/render/animator.hpp"
#include "scenes/final_level_script.hpp"

namespace qx {

void StoneySwitchScript::LightUp() {
    if (auto* a = get_component<engine::Animator>()) a->set_bool("powered", true);
}

void StoneySwitchScript::PowerUp() {
    LightUp();
    const FinalLevelScript* level = finalscript.get();
    if (level && level->allDone) invoke("Go", 0.1f, [this] { Go(); });
}

void StoneySwitchScript::Go() {
    if (activated) return;
    activated = true;
    if (FinalLevelScript* level = finalscript.get()) level->GoPlay();
    engine::Debug::Log("odpal animacje tutaj final, nic wiecej");
}

}  // namespace qx
