/*
 * Fits the camera to the screen and then places the interface canvas and the left panel by the
 * edges of the resulting view. update() compares the screen with the last fitted size and refits
 * on a change.
 */
#include "effects/camera_resize.hpp"

#include <algorithm>
#include <cmath>

#include "engine/pixel_scale.hpp"
#include "engine/render/camera.hpp"
#include "engine/world.hpp"

namespace qx {

namespace {
float round2(float v) { return engine::round_half_even(v * 100.0f) / 100.0f; }
}  // namespace

float CameraResize::HalfHeight(int screenWidth, int screenHeight, float orthoSize, float width, float height,
                              float artPixelsPerUnit) {
    if (screenWidth <= 0 || screenHeight <= 0) return 0;
    const float aspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    // The larger half height wins, so neither side of the area is cut. For 9 by 6 with orthoSize
    // 3, a 4:3 screen needs 1.5 * 3 / 1.333 = 3.375, while 16:9 needs only 2.53 and keeps 3.
    return engine::whole_pixel_half_height(std::max(orthoSize, (width / height) * orthoSize / aspect), screenHeight,
                                           artPixelsPerUnit);
}

void CameraResize::update() {
    const engine::Screen& screen = world().screen();
    if (screen.width() != fittedWidth_ || screen.height() != fittedHeight_) Fit();
}

void CameraResize::Fit() {
    const engine::Screen& screen = world().screen();
    engine::Canvas* canvas = guiCanvas.get();
    engine::GameObject* panel = leftPanel.get();
    // Returning before the size is stored makes update() try again on its next call.
    if (screen.width() == 0 || screen.height() == 0 || !canvas || !panel) return;
    // The camera this component sits on; the main camera when it sits elsewhere.
    engine::Camera* camera = get_component<engine::Camera>();
    if (!camera) camera = world().main_camera();
    if (!camera) return;

    const float aspect = static_cast<float>(screen.width()) / static_cast<float>(screen.height());
    camera->orthographic_size =
        HalfHeight(screen.width(), screen.height(), orthoSize, width, height, artPixelsPerUnit);
    const float h = camera->orthographic_size;

    engine::Transform& canvas_t = canvas->game_object().transform();
    const float z = canvas_t.position().z;
    const float x = round2(aspect * h - 2) + 0.02f;
    const float y = round2(std::ceil(((static_cast<float>(screen.height() / 600)) / 200.0f) * 100.0f) / 100.0f);
    canvas_t.set_position({x, y, z});

    safeArea = false;
    float offset = 0;
    if (screen.safe_area().x > 0) {
        safeArea = true;
        const float near = camera->near_clip;
        // The world width of 55 pixels; it depends on the orthographic size set above.
        offset = camera->screen_to_world({55, 0, near}).x - camera->screen_to_world({0, 0, near}).x;
    } else {
        offset = aspect * h > 7.5f ? 0.9f : 0.0f;
    }
    // -aspect * h is the left edge of a view centred on x = 0.
    panel->transform().set_position({offset + 0.2f - aspect * h, y + 1, z});
    widX = aspect * h * 2;
    fittedWidth_ = screen.width();
    fittedHeight_ = screen.height();
}

}  // namespace qx
