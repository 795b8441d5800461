#pragma once

#include <string>

#include "engine/game_object.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/sprite_renderer.hpp"

// Small building blocks the scene and template builders share.
namespace qx::content {

// A sprite renderer showing `sprite` (none when empty) on a sorting layer and order.
engine::SpriteRenderer& Picture(engine::GameObject& o, const std::string& sprite, const char* layer, int order = 0);

// Keeps the object's picture stretched over the main camera's view plus `margin`, never
// smaller than `minSize` (world units), as the view refits.
void CoverStretch(engine::GameObject& o, engine::Vec2 margin, engine::Vec2 minSize);

// An animator playing the named controller of the art.
engine::Animator& Animated(engine::GameObject& o, const std::string& controller);

}  // namespace qx::content
