// A piece's flash: its sprite's material takes the flash colour, and the flash mix rises
// to 1 in `rise` seconds and falls back to 0 in `fall`. The strength lives in `mix`, so a
// flash started during another goes on from where that one is; the tweens stop with
// `owner`.
#pragma once

#include "engine/math.hpp"

namespace engine {
class Component;
class SpriteRenderer;
}  // namespace engine

namespace qx {

void FlashMaterial(engine::Component& owner, engine::SpriteRenderer& body, float& mix, int colourId, int mixId,
                   engine::Color colour, float rise, float fall);

}  // namespace qx
