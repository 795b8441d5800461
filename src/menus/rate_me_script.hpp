// The small rating scene: on this platform it asks for no review and only leads on to
// the next level.
#pragma once

#include "engine/component.hpp"

namespace qx {

class RateMeScript : public engine::Component {
public:
    // Bound to the scene's continue control.
    void GoNext();

protected:
    void start() override;
};

}  // namespace qx
