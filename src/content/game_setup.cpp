#include "content/game_setup.hpp"

#include "content/art_loader.hpp"
#include "content/sound/audio_library.hpp"
#include "engine/script/script_runner.hpp"
#include "engine/world.hpp"

namespace qx {

void register_game(engine::World& world, GameSetup&) {
    register_audio(world);
    register_art(world);
}

void register_script_commands(engine::ScriptRunner&) {}

}  // namespace qx
