/*
 * Both components draw once at start: one puts a random clip in the animator's idle slot, the
 * other sets a random offset.
 */
#include "effects/random_animation.hpp"

#include "engine/debug.hpp"
#include "engine/world.hpp"

namespace qx {

void RandomAnimation::start() {
    auto* an = get_component<engine::Animator>();
    if (!an) {
        engine::Debug::LogError("Missing animator for random animation");
        return;
    }
    if (animations.empty()) {
        engine::Debug::LogError("No animations for random animation");
        return;
    }
    // The upper bound is left out, so three clips give 0, 1 or 2, each a valid index.
    const int pick = world().random().range(0, static_cast<int>(animations.size()));
    an->override_clip("Idle1", animations[static_cast<size_t>(pick)]);
}

void RandomStartTime::start() {
    for (auto& ref : animators) {
        engine::Animator* an = ref.get();
        if (!an) continue;
        engine::ClipRef clip = an->current_clip();
        if (!clip) continue;
        // Drawn within the length of this player's own clip.
        an->set_float("offset", world().random().range(0.0f, clip->length));
    }
}

}  // namespace qx
