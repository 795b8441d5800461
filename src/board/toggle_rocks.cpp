/*
 * Keeps three things in step: the areBlocking flag, the animator's "on" parameter and the object's
 * tag. SetBlocking writes all three, and both start and ToggleState go through it; Show and Hide
 * switch only the sprite renderer and leave the state as it was.
 */
#include "board/toggle_rocks.hpp"

#include "audio/sounds.hpp"
#include "engine/game_object.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace qx {

void ToggleRocks::start() {
    if (!renderer) {
        renderer = game_object().get_component_in_children<engine::SpriteRenderer>(true);
    }
    SetBlocking(areBlocking);
}

void ToggleRocks::SetBlocking(bool shouldBlock) {
    areBlocking = shouldBlock;
    if (auto* a = game_object().get_component_in_children<engine::Animator>(true)) a->set_bool("on", shouldBlock);
    game_object().set_tag(shouldBlock ? "Blocker" : "Untagged");
}

void ToggleRocks::ToggleState() {
    SetBlocking(!areBlocking);
    engine::SpriteRenderer* r = renderer.get();
    // A rock that is hidden or inactive still toggles, but without the sound.
    if (r && r->enabled() && r->game_object().active_in_hierarchy()) Sounds::PlaySpikes();
}

void ToggleRocks::Show() {
    if (auto* r = renderer.get()) r->set_enabled(true);
}

void ToggleRocks::Hide() {
    if (auto* r = renderer.get()) r->set_enabled(false);
}

}  // namespace qx
