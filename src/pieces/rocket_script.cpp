/*
 * Switches the rocket's exhaust on and its shadow off, skipping whichever is unset.
 */
#include "pieces/rocket_script.hpp"

#include "engine/game_object.hpp"

namespace qx {

void RocketScript::Power() {
    if (engine::GameObject* e = exhaust.get()) e->set_active(true);
    if (engine::GameObject* s = shadow.get()) s->set_active(false);
}

}  // namespace qx
