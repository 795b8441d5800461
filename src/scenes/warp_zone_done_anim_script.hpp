// The badge that celebrates a won warp zone: it pops up from the middle of the screen,
// swells, hangs a moment and drops away. It runs on real time, whatever the time scale.
#pragma once

#include "engine/component.hpp"

namespace qx {

class WarpZoneDoneAnimScript : public engine::Component {
public:
    void Do();
};

}  // namespace qx
