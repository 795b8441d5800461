// An orthographic camera looking along +z. The main camera is the one on the object
// tagged "MainCamera".
#pragma once

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace engine {

class Camera : public Component {
public:
    float orthographic_size = 3;  // half the visible height, world units
    float near_clip = 0.3f;
    Color background{0, 0, 0, 1};
    // Sprites on one sorting layer with one draw order are drawn from the top of the
    // view down, so that what stands lower stands in front (a 2D view seen from above
    // and in front). Off: they are drawn in scene order.
    bool sort_by_y = false;

    float aspect() const;
    // Screen pixels (origin bottom left) to world; z is the distance from the camera.
    Vec3 screen_to_world(Vec3 screen) const;
    Vec3 world_to_screen(Vec3 world) const;
    // The visible world rectangle.
    Rect view_rect() const;
};

}  // namespace engine
