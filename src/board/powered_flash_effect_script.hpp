// Marks a power flash effect and the tile it belongs to; the flash's timed removal
// clears that tile's flash reference.
#pragma once

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace qx {

class Tile;

class PoweredFlashEffectScript : public engine::Component {
public:
    engine::Ref<Tile> tileParent;
};

}  // namespace qx
