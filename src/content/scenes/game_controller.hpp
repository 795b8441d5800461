// The objects that live for the whole run, made once when the game is registered:
//   - "SaveControl", the progress store, with the level lists of content/game.toml;
//   - "GameManager", the scene controller, carrying the drag controller, the interface
//     hit test and the full-screen transition, with the content it hands out (effect
//     templates, the theme, the white cover, the year screen, the drag tutorial) and
//     the pictures it shows itself (ground, snow, intermissions, the strawberry count)
//     and its menus, which live across scene loads too (content/scenes/menu_interface.hpp).
// The camera and the interface canvas belong to each level scene instead: the build
// button, the belt and the restart button are the level's, and the hit test looks for
// the canvas under the scene's camera.
#pragma once

namespace engine {
class World;
}

namespace qx {
class GameManager;
}

namespace qx::content {

struct GameContent;
struct GameSettings;

GameManager& create_game_controller(engine::World& world, const GameContent& content, const GameSettings& settings);

}  // namespace qx::content
