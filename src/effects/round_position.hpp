// Snaps an object to a pixel grid after every frame's movement, so pixel art never sits
// between pixels.
#pragma once

#include "engine/component.hpp"

namespace qx {

class RoundPosition : public engine::Component {
public:
    float ile = 1;  // snapping steps per world unit

protected:
    void late_update() override;
};

}  // namespace qx
