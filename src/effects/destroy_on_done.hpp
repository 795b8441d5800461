// Timed removal of short-lived effect objects.
#pragma once

#include "engine/component.hpp"

namespace qx {

class DestroyOnDone : public engine::Component {
public:
    float time = 1;
    float timer = 0;

protected:
    void update() override;
};

}  // namespace qx
