// The snow of winter levels: a particle emitter whose flake size follows a multiplier,
// and a gust (bigger flakes, a burst of emission, a fast spell) when the wind blows.
#pragma once

#include "engine/component.hpp"
#include "engine/render/particle_system.hpp"

namespace qx {

class SnowEffectController : public engine::Component {
public:
    engine::ParticleSystem* snow = nullptr;
    float startEmission = 0;
    float currentEmission = 0;
    engine::FloatRange cachedSize;
    float sizeMultiplier = 1;

    // Blows the flakes to the right for x >= 0, to the left otherwise; y is not used.
    void SetSide(int x, int y);
    void TweenMovement(float delay);

protected:
    void awake() override;
    void update() override;
};

}  // namespace qx
