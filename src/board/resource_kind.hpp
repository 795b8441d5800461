// Resource kinds as a tile's power level holds them and power changes pass them.
#pragma once

namespace qx {

inline constexpr int kEnergy = 1;
inline constexpr int kWater = -1;
inline constexpr int kNoResource = 0;

}  // namespace qx
