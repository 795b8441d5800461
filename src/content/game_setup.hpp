// Registers the game with the runtime: its scenes, its persistent objects and its
// script commands; and what the command line needs for development runs.
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <vector>
#include <map>
#include <memory>
#include <string>

namespace engine {
class World;
class ScriptRunner;
}  // namespace engine

namespace qx {

namespace content {
struct GameContent;
}
class ClipStore;
struct LoadedArt;

struct GameSetup {
    // The scene a run starts in when no --scene is given; empty: an empty world.
    std::string first_scene;
    // The level file each level scene is built from.
    std::map<std::string, std::filesystem::path> levelFiles;
    std::shared_ptr<const content::GameContent> content;
    // What the world was given of the game's sounds and art: register_game makes them
    // when they are none. A later world of the process whose setup is given them shares
    // them (test programs, benchmarks), instead of reading and making them again.
    std::shared_ptr<ClipStore> clips;
    std::shared_ptr<const LoadedArt> art;
};

// Reads what the game is made of that takes a while (the art, the sound library) into
// `setup`, without a world, so that it can be done while a window opens; register_game
// then takes it from there.
void prepare_game(GameSetup& setup, const std::filesystem::path& cache_folder);

// Registers every level of content/levels as its scene ("LVL3", "LVLwinter0",
// "LVLwarp2" from LVL3.toml, ...) and creates the objects that live for the whole run.
void register_game(engine::World& world, GameSetup& setup);
void register_script_commands(engine::ScriptRunner& script);
const char* game_version();

// Registers a level file from anywhere as the scene named after the file (replacing a
// content level of that name) and returns the scene, or returns empty with `error`.
std::string register_level_file(engine::World& world, GameSetup& setup, const std::string& file, std::string& error);

// Makes the recorded solution of the level behind `scene` the script.
bool load_solution_script(const GameSetup& setup, const std::string& scene, engine::ScriptRunner& script,
                          std::string& error);

// Development aids of the command line.
// --print-board with --log: `print` gets the board each time a turn or an undo has played out.
void print_board_after_turns(engine::World& world,
                             std::function<void(const std::string& when, const std::string& board)> print);
// The board being played as a level file writes it, or empty when no level is open.
std::string board_as_level_text();
// --check-level: plays each file's recorded solution and searches its lines, writing one
// line per file to `out`; false when any file fails.
bool check_levels(const std::vector<std::string>& files, std::ostream& out);

// Play is still going on: a turn, an undo or a lock runs, or a won level waits for the
// scene that follows it.
bool game_busy(engine::World& world);

}  // namespace qx
