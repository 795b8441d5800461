// The hidden character: a little stone figure hidden on four levels. Energy or water
// reaching its tile wakes it, and the find is recorded for the level once; a figure
// found before wakes lit when its level is played again.
#pragma once

#include "engine/component.hpp"

namespace qx {

class Stoney : public engine::Component {
public:
    bool activated = false;
    bool isStarted = false;

    void LightUp();
    void PowerUp();

protected:
    void start() override;
};

}  // namespace qx
