// Fits the authored 9 x 6 world area to the screen: the camera's half-height, the
// interface canvas and the left button panel, room for a left-side screen cut-out, and
// the visible world width `widX` others place things by. It fits when the component is
// created and again whenever the screen's size changes (a resized window, a turned
// phone), before the frame's other updates read the camera.
#pragma once

#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/ref.hpp"
#include "engine/ui/ui.hpp"

namespace qx {

class CameraResize : public engine::Component {
public:
    // The area the game is laid out in, and the least half-height.
    static constexpr float kOrthoSize = 3, kWidth = 9, kHeight = 6;
    float orthoSize = kOrthoSize;
    float width = kWidth;
    float height = kHeight;
    float widX = 0;
    // Art pixels per world unit: when set, the half-height rises a little where that
    // shows every art pixel as a whole number of screen pixels (engine::whole_pixel_half_height),
    // so the view shows a little more around the authored area. 0: the half-height as fitted.
    float artPixelsPerUnit = 0;
    engine::Ref<engine::Canvas> guiCanvas;
    engine::Ref<engine::GameObject> notchMask;
    engine::Ref<engine::GameObject> leftPanel;
    // True when the screen reports a safe area starting right of x = 0.
    static thread_local bool safeArea;

    // Fits to the screen as it is now.
    void Fit();
    // The half-height that shows `width` x `height` world units, and at least
    // `orthoSize` above and below the centre, on a screen of that shape (steps 2 and 3 of
    // the fitting, with the whole-pixel rise of `artPixelsPerUnit`); 0 for an empty screen.
    static float HalfHeight(int screenWidth, int screenHeight, float orthoSize, float width, float height,
                            float artPixelsPerUnit);

protected:
    void awake() override { Fit(); }
    void update() override;

private:
    int fittedWidth_ = 0, fittedHeight_ = 0;
};

}  // namespace qx
