#include "effects/snow_effect_controller.hpp"

namespace qx {

void SnowEffectController::TweenMovement(float) { ++gustsStarted; }
void SnowEffectController::SetSide(int, int) {}

}  // namespace qx
