// The switch in front of the pyramid: energy or water on its tile lights it, and once
// every hidden character has been found it opens the pyramid (once).
#pragma once

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace qx {

class FinalLevelScript;

class StoneySwitchScript : public engine::Component {
public:
    engine::Ref<FinalLevelScript> finalscript;
    bool activated = false;

    void LightUp();
    void PowerUp();
    void Go();
};

}  // namespace qx
