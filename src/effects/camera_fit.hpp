// Fits the camera of a scene without the level's interface (the end screen, the rating
// scene, the story's scenes, the loading scene) as the level's camera is fitted: the
// authored 9 x 6 world area always in view, art pixels whole where that fits; again
// whenever the screen's size changes.
#pragma once

#include "engine/component.hpp"

namespace qx {

class CameraFit : public engine::Component {
public:
    float artPixelsPerUnit = 0;  // as CameraResize's

protected:
    void awake() override { Fit(); }
    void update() override;

private:
    void Fit();
    int fittedWidth_ = 0, fittedHeight_ = 0;
};

}  // namespace qx
