#include "content/game_setup.hpp"

#include <filesystem>

#include "content/art_loader.hpp"
#include "content/level_builder.hpp"
#include "content/sound_controller.hpp"
#include "content/sound/audio_library.hpp"
#include "content/toml_reading.hpp"
#include "engine/debug.hpp"
#include "engine/script/script_runner.hpp"
#include "engine/world.hpp"

namespace qx {

void register_game(engine::World& world, GameSetup&) {
    register_audio(world);
    register_art(world);
    add_sound_controller(world);
    const std::filesystem::path dir = QUORLEX_CONTENT_DIR;
    std::shared_ptr<const content::GameContent> content;
    try {
        content = content::GameContent::load(dir);
    } catch (const content::ContentError& e) {
        // The level scenes stay registered and report the fault when one is loaded.
        engine::Debug::LogException(e.what());
    }
    content::register_level_scenes(world, dir / "levels", content);
}

void register_script_commands(engine::ScriptRunner&) {}

}  // namespace qx
