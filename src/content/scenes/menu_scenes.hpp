// The two scenes of the menus' subsystem:
//   "END"     the end screen after the last level: the night over the village, the end,
//             the thanks, the request for a review with the store button, and a back
//             button that leads to the first level (EndScript);
//   "RATEME"  the rating scene: five stars and a button on to the next level
//             (RateMeScript).
// Each brings its own camera and canvas; the menus of the scene controller stay over them.
#pragma once

namespace engine {
class World;
}

namespace qx::content {

void register_menu_scenes(engine::World& world);

}  // namespace qx::content
