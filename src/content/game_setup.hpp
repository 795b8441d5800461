// Registers the game with the runtime: its scenes, templates and script commands.
#pragma once

#include <string>

namespace engine {
class World;
class ScriptRunner;
}  // namespace engine

namespace qx {

struct GameSetup {
    // The scene a run starts in when no --scene is given; empty: an empty world.
    std::string first_scene;
};

void register_game(engine::World& world, GameSetup& setup);
void register_script_commands(engine::ScriptRunner& script);
const char* game_version();

}  // namespace qx
