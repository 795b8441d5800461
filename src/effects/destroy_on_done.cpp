#include "effects/destroy_on_done.hpp"

#include "board/powered_flash_effect_script.hpp"
#include "board/tile.hpp"
#include "engine/render/animator.hpp"
#include "engine/world.hpp"

namespace qx {

void DestroyOnDone::update() {
    timer += world().time().delta_time();
    if (timer <= time) return;
    if (auto* a = get_component<engine::Animator>()) a->set_enabled(false);
    if (auto* flash = get_component<PoweredFlashEffectScript>()) {
        // Cleared now, not when the object goes at the end of the frame, so an arrival
        // later in this frame makes a flash of its own.
        if (Tile* t = flash->tileParent.get()) t->resourceFlash.reset();
    }
    world().destroy(game_object());
    set_enabled(false);
}

}  // namespace qx
