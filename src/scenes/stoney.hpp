// The hidden character, lit by a power change on its tile. Recording the find comes
// with the endings.
#pragma once

#include "engine/component.hpp"

namespace qx {

class Stoney : public engine::Component {
public:
    bool activated = false;
    bool isStarted = false;

    void LightUp();
    void PowerUp();
};

// The switch of the pyramid level, lit by a power change on its tile.
class StoneySwitchScript : public engine::Component {
public:
    bool activated = false;

    void LightUp();
    void PowerUp();
};

}  // namespace qx
