// The snow of winter levels. Towers start its gust when the wind blows; the gust and
// the snow's direction come with the ambient effects.
#pragma once

#include "engine/component.hpp"

namespace qx {

class SnowEffectController : public engine::Component {
public:
    float sizeMultiplier = 1;
    // Counts the gusts asked for, so the turn's wind can be seen to start one.
    int gustsStarted = 0;

    void TweenMovement(float delay);
    void SetSide(int x, int y);
};

}  // namespace qx
