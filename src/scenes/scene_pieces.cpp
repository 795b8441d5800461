#include "engine/game_object.hpp"
#include "engine/render/animator.hpp"
#include "scenes/stoney.hpp"
#include "scenes/warp_script.hpp"
#include "scenes/warp_switch.hpp"

namespace qx {

// The warp zones and the endings give these their behaviour; the board only calls them.
void WarpScript::JumpWarp() {}
void WarpSwitch::PowerChange() {}

void Stoney::LightUp() {
    if (auto* a = get_component<engine::Animator>()) a->set_bool("powered", true);
}
void Stoney::PowerUp() {}

void StoneySwitchScript::LightUp() {
    if (auto* a = get_component<engine::Animator>()) a->set_bool("powered", true);
}
void StoneySwitchScript::PowerUp() {}

}  // namespace qx
