// The snow of winter levels: a particle emitter whose flake size follows a multiplier,
// and a gust (bigger flakes, a burst of emission, a fast spell) when the wind blows. With
// calm motion the flakes fall slower, and a gust's spell is as much slower.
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
    // The pace of the flakes besides a gust's spell: 1, or slower with calm motion.
    float pace = 1;
    int gusts = 0;  // spells under way

    // Blows the flakes to the right for x >= 0, to the left otherwise; y is not used.
    void SetSide(int x, int y);
    void TweenMovement(float delay);

protected:
    void awake() override;
    void update() override;
};

}  // namespace qx
