/*
 * Plays the whole celebration as one tween sequence that deactivates the object at its end. The
 * scale starts at zero, so the first half second passes unseen. The appended steps last 0.5 + 0.3
 * + 2 + 0.15 + 0.6 = 3.55 s; each joined scaling runs alongside the move before it.
 */
#include "scenes/warp_zone_done_anim_script.hpp"

#include "engine/game_object.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/world.hpp"

namespace qx {

using engine::Ease;

void WarpZoneDoneAnimScript::Do() {
    engine::GameObject& o = game_object();
    o.transform().set_local_scale({0, 0, 0});
    o.transform().set_position({0, 0, 0});
    auto& t = world().tweens();
    engine::Ref<engine::GameObject> self(&o);
    t.sequence()
        .append(t.move_local_y(o, 0, 0.5f).set_ease(Ease::InCubic))
        .append(t.move_local_y(o, 0.5f, 0.3f).set_ease(Ease::OutCubic))
        .join(t.scale(o, 2, 0.3f).set_ease(Ease::OutCubic))
        .append(t.move_local_y(o, 0.6f, 2).set_ease(Ease::InOutCubic))
        .join(t.scale(o, 2.2f, 1.6f).set_ease(Ease::InOutCubic))
        .append(t.move_local_y(o, 0.7f, 0.15f).set_ease(Ease::OutCubic))
        .append(t.move_local_y(o, -4.2f, 0.6f).set_ease(Ease::InCubic))
        .join(t.scale(o, 0, 0.6f).set_ease(Ease::InCubic))
        .append_callback([self] {
            // Looked up through a Ref, so an object destroyed meanwhile is left alone.
            if (engine::GameObject* b = self.get()) b->set_active(false);
        })
        .set_unscaled(true)
        .set_link(*this);
}

}  // namespace qx
