// The pyramid of the pyramid level: the pyramid with the level's script, the underworld
// behind it, the dawn light that greets the player and the motes that drift around it.
#pragma once

#include <vector>

#include "engine/math.hpp"

namespace engine {
class World;
}

namespace qx {
class Stoney;
class StoneySwitchScript;
}  // namespace qx

namespace qx::content {

// `base` is the centre of the cell in the middle of the pyramid's bottom row; `figures`
// are the level's four hidden characters in order, `switches` its pyramid switches.
void build_pyramid(engine::World& world, engine::Vec3 base, const std::vector<Stoney*>& figures,
                   const std::vector<StoneySwitchScript*>& switches);

}  // namespace qx::content
