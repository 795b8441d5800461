// Fits the authored 9 x 6 world area to the screen once, when the component is created:
// the camera's half-height, the interface canvas and the left button panel, room for a
// left-side screen cut-out, and the visible world width `widX` others place things by.
#pragma once

#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/ref.hpp"
#include "engine/ui/ui.hpp"

namespace qx {

class CameraResize : public engine::Component {
public:
    float orthoSize = 3;
    float width = 9;
    float height = 6;
    float widX = 0;
    engine::Ref<engine::Canvas> guiCanvas;
    engine::Ref<engine::GameObject> notchMask;
    engine::Ref<engine::GameObject> leftPanel;
    // True when the screen reports a safe area starting right of x = 0.
    static thread_local bool safeArea;

protected:
    void awake() override;
};

}  // namespace qx
