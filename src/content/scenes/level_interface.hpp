// The interface every level scene brings besides its board, and the camera that shows
// it. The camera fits the authored 9 x 6 area to the screen; under its canvas stand the
// build button (tower picture, gate lid, flare) at the bottom right with the tower belt
// above it, and in the left panel the restart button (with its hint and the hard-press
// control). The canvas follows the right edge of the view and the panel the left edge,
// so on any screen from 4:3 to the widest the buttons keep beside the board. The
// buttons' bindings reach the scene controller that lives across loads.
#pragma once

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace qx::content {

struct FlowTemplates;

// Where the interface stands, in world units (the canvas counts 100 units to one).
struct InterfaceLayout {
    // The board's outer edges, from the tiles' cells: x -2.9 ... 3.1, y -2.5 ... 2.3.
    // The build button and the belt, from the canvas origin (2 units in from the view's
    // right edge, at the view's middle height).
    static constexpr float kBuildButtonX = 1.23f, kBuildButtonY = -2.2f;
    // The restart button, from the left panel (0.2 in from the view's left edge, 1 up).
    static constexpr float kRestartButtonX = 0.55f, kRestartButtonY = -3.2f;
    static constexpr float kButtonSize = 1.3f;   // the buttons' art is 26 pixels at 20 a unit
    static constexpr float kSlotSpacing = 0.92f;  // slot k stands k spacings above the button
};

// Makes the level's camera (with its screen fitting), the canvas and the belt.
engine::GameObject& build_level_camera(engine::World& world, const FlowTemplates& templates);

}  // namespace qx::content
