// The portal a supplied warp switch opens on its tile. Building on it jumps to a
// warp zone instead of playing a turn. The jump itself comes with the warp zones.
#pragma once

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {
class SpriteRenderer;
class ParticleSystem;
}  // namespace engine

namespace qx {

class WarpScript : public engine::Component {
public:
    int warpZoneNumber = 0;
    engine::Ref<engine::ParticleSystem> parts;
    engine::Ref<engine::SpriteRenderer> sr;
    float volumeMusic = 1;

    // Starts the jump to the warp zone; the warp zones fill this in.
    void JumpWarp();
};

}  // namespace qx
