#include "content/game_setup.hpp"

#include "engine/script/script_runner.hpp"
#include "engine/world.hpp"

namespace qx {

void register_game(engine::World&, GameSetup&) {}

void register_script_commands(engine::ScriptRunner&) {}

}  // namespace qx
