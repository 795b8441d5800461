/*
 * Builds short scale and position tweens on an object through its world's tween manager. Both
 * methods start the tweens and return at once.
 */
#include "input/tweens.hpp"

#include <cstdint>
#include <string>

#include "engine/game_object.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/world.hpp"

namespace qx {

using engine::Ease;

void Tweens::Squeeze(engine::GameObject& object, float strengthScale, float timeScale, float startScaleX,
                     float startScaleY) {
    auto& tweens = object.world().tweens();
    // LandTower() passes 0.75 by default, so s is 0.15 and a start scale of 1 peaks at 1.15.
    const float s = 0.2f * strengthScale;
    const float d = 0.05f * timeScale;
    // Both sequences belong to the object, so killing its tweens stops a squeeze too.
    tweens.sequence()
        .set_target(&object)
        .append(tweens.scale_x(object, startScaleX * (1 + s), d).set_ease(Ease::InOutQuad))
        .append(tweens.scale_x(object, startScaleX, 0.6f * timeScale).set_ease(Ease::OutElastic));
    // Waits d, so the height starts to grow just as the width begins to spring back.
    tweens.sequence()
        .set_target(&object)
        .append_interval(d)
        .append(tweens.scale_y(object, startScaleY * (1 + s), d).set_ease(Ease::InOutQuad))
        .append(tweens.scale_y(object, startScaleY, 0.6f * timeScale).set_ease(Ease::OutElastic));
}

}  // namespace qx

namespace qx {

void Tweens::Shake(engine::GameObject& object, float strength) {
    auto& tweens = object.world().tweens();
    const std::string id = "Shake#" + std::to_string(reinterpret_cast<std::uintptr_t>(&object));
    // Finishes the running shake first; otherwise the new one would take a displaced position as
    // its rest. The address in the id keeps other objects' shakes going.
    tweens.kill(id, true);
    tweens.punch_position(object, {strength, 0, 0}, kShakeTime, 12, 0.6f).set_id(id);
}

}  // namespace qx
