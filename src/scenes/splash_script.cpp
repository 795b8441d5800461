/*
 * Counts a lifetime down and dims a picture and its tint as it runs out. start notes both alphas,
 * and update uses them as ceilings on the seconds left, so neither picture brightens when the fade
 * begins.
 */
#include "scenes/splash_script.hpp"

#include <algorithm>

#include "engine/game_object.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/world.hpp"

namespace qx {

engine::SpriteRenderer* SplashScript::TintSprite() const {
    engine::GameObject* t = tint.get();
    return t ? t->get_component<engine::SpriteRenderer>() : nullptr;
}

void SplashScript::setSplash(int index) {
    auto* sr = get_component<engine::SpriteRenderer>();
    // An index outside the list leaves the current picture in place.
    if (!sr || index < 0 || index >= static_cast<int>(splashes.size())) return;
    sr->sprite = splashes[static_cast<size_t>(index)];
}

void SplashScript::setEndSplash() {
    if (auto* sr = get_component<engine::SpriteRenderer>()) sr->sprite = endGameSplash;
}

void SplashScript::start() {
    if (auto* sr = get_component<engine::SpriteRenderer>()) startAlpha_ = sr->color.a;
    if (engine::SpriteRenderer* t = TintSprite()) startTintAlpha_ = t->color.a;
}

void SplashScript::update() {
    lifeTime -= world().time().delta_time();
    if (lifeTime < 1) {
        const float left = std::max(lifeTime, 0.0f);
        // With a starting alpha of 0.5, the picture stays at 0.5 while 0.8 seconds are left and
        // drops to 0.3 when 0.3 are left.
        if (auto* sr = get_component<engine::SpriteRenderer>()) sr->color.a = std::min(startAlpha_, left);
        if (engine::SpriteRenderer* t = TintSprite()) t->color.a = std::min(startTintAlpha_, left);
    }
    if (lifeTime <= 0) world().destroy(*this);
}

}  // namespace qx
