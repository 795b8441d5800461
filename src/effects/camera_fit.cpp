/*
 * Sets the camera's half height with the level camera's formula, on waking and again when the
 * screen differs from the last fitted size.
 */
#include "effects/camera_fit.hpp"

#include "effects/camera_resize.hpp"
#include "engine/render/camera.hpp"
#include "engine/world.hpp"

namespace qx {

void CameraFit::update() {
    const engine::Screen& s = world().screen();
    if (s.width() != fittedWidth_ || s.height() != fittedHeight_) Fit();
}

void CameraFit::Fit() {
    const engine::Screen& s = world().screen();
    auto* camera = get_component<engine::Camera>();
    const float h = CameraResize::HalfHeight(s.width(), s.height(), CameraResize::kOrthoSize, CameraResize::kWidth,
                                             CameraResize::kHeight, artPixelsPerUnit);
    // Leaves the fitted size unstored, so update() tries again until a camera and a valid screen
    // exist.
    if (!camera || h <= 0) return;
    camera->orthographic_size = h;
    fittedWidth_ = s.width();
    fittedHeight_ = s.height();
}

}  // namespace qx
