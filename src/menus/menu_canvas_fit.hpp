// Keeps the menus' canvas, which lives across scene loads, in front of whichever camera
// the scene brings: centred on the main camera's view, with one object held at the
// view's top-left corner for the parts that hang from the screen's edge.
#pragma once

#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/ref.hpp"

namespace qx {

class MenuCanvasFit : public engine::Component {
public:
    engine::Ref<engine::GameObject> topLeft;

    void Fit();

protected:
    void awake() override { Fit(); }
    void late_update() override { Fit(); }
};

}  // namespace qx
