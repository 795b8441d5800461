// Keeps an object at a corner of the main camera's view, `inset` world units in from it,
// whatever the screen's shape and as the view refits: buttons that belong in a corner of
// the screen stay there.
#pragma once

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace qx {

class ViewAnchor : public engine::Component {
public:
    engine::Vec2 corner{-1, -1};  // -1 left or bottom, 1 right or top
    engine::Vec2 inset{0, 0};

protected:
    void awake() override { late_update(); }
    void late_update() override;
};

}  // namespace qx
