// The portal a supplied warp switch opens on its tile. Building a tower on it plays no
// turn: the screen is covered and, 2.5 s later, play jumps to the warp zone.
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
    static constexpr float kJumpDelay = 2.5f;
    int warpZoneNumber = 0;
    engine::Ref<engine::ParticleSystem> parts;
    engine::Ref<engine::SpriteRenderer> sr;
    float volumeMusic = 1;

    void JumpWarp();

protected:
    void start() override;
};

}  // namespace qx
