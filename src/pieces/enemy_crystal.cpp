/*
 * Finds the animator among the children on first use, then fires its "explode" trigger, if there
 * is one.
 */
#include "pieces/enemy_crystal.hpp"

#include "engine/game_object.hpp"
#include "engine/render/animator.hpp"

namespace qx {

void EnemyCrystal::SpawnFX() {
    if (!animator) animator = game_object().get_component_in_children<engine::Animator>(true);
    if (engine::Animator* a = animator.get()) a->set_trigger("explode");
}

}  // namespace qx
