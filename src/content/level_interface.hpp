// The interface every level scene brings besides its board: under the camera's canvas
// the build button (tower picture, gate lid, flare) and the restart button (with its
// hint and the hard-press control), and beside the board the tower belt with its six
// slots. The buttons' bindings reach the scene controller that lives across loads.
#pragma once

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace qx::content {

struct FlowTemplates;

// Where the interface stands, in world units (the canvas counts 100 units to one).
struct InterfaceLayout {
    static constexpr float kBuildButtonX = 4.25f, kBuildButtonY = -1.9f;
    static constexpr float kRestartButtonX = -4.25f, kRestartButtonY = -1.9f;
    static constexpr float kSlotSpacing = 0.9f;  // slot k stands k spacings above the button
    static constexpr float kButtonSize = 2;      // world units: the buttons' art is 40 pixels at 20 a unit
};

void build_level_interface(engine::World& world, engine::GameObject& camera, const FlowTemplates& templates);

}  // namespace qx::content
