// A cloud drifting right across the sky; past the right edge it starts again on the left
// at a new height and speed.
#pragma once

#include "engine/component.hpp"

namespace qx {

class CloudMove : public engine::Component {
public:
    float speed = 0.2f;

protected:
    void start() override;
    void update() override;

private:
    void advance();
};

}  // namespace qx
