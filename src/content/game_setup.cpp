/*
 * Connects the game to a world in stages that share one GameSetup. Clips and art can be read ahead
 * without a world; registration then makes the scenes and the controller, and leaves the content
 * and a map from scene name to level file in the setup. Hints and solution playback work from that
 * map, so they need registration to have run. The board and busy queries go through the current
 * GameManager and return empty or false when there is none.
 */
#include "content/game_setup.hpp"

#include <filesystem>

#include "board/board_text.hpp"
#include "board/tileset.hpp"
#include "content/audio/audio_library.hpp"
#include "content/audio/clip_store.hpp"
#include "content/audio/sound_controller.hpp"
#include "content/dev/art_sheet.hpp"
#include "content/dev/board_printer.hpp"
#include "content/dev/level_check.hpp"
#include "content/dev/menu_commands.hpp"
#include "content/dev/play_commands.hpp"
#include "content/formats/art_loader.hpp"
#include "content/formats/content_folder.hpp"
#include "content/formats/game_file.hpp"
#include "content/formats/level_file.hpp"
#include "content/formats/toml_reading.hpp"
#include "content/scenes/game_controller.hpp"
#include "content/scenes/level_builder.hpp"
#include "content/scenes/menu_scenes.hpp"
#include "content/scenes/story_scenes.hpp"
#include "content/search/hint_search.hpp"
#include "engine/debug.hpp"
#include "engine/durable_file.hpp"
#include "engine/game_object.hpp"
#include "engine/script/script_runner.hpp"
#include "engine/world.hpp"
#include "flow/game_manager.hpp"
#include "flow/hint.hpp"
#include "progress/comfort.hpp"
#include "scenes/warp_script.hpp"

namespace qx {

void prepare_game(GameSetup& setup, const std::filesystem::path& cache_folder) {
    const std::filesystem::path dir = content::ContentFolder();
    if (!setup.clips) setup.clips = std::make_shared<ClipStore>();
    setup.clips->library(dir, kAudioSampleRate);
    if (!setup.art) setup.art = read_art(dir / "art", cache_folder);
}

void register_game(engine::World& world, GameSetup& setup) {
    Comfort::ApplyStoredGameSpeed(world);
    if (!setup.clips) setup.clips = std::make_shared<ClipStore>();
    register_audio(world, setup.clips);
    register_art(world, setup.art);
    register_art_sheet(world);
    add_sound_controller(world);
    const std::filesystem::path dir = content::ContentFolder();
    std::shared_ptr<const content::GameContent> content;
    try {
        // A throw leaves content null, which further down skips the controller and with it both
        // hint functions.
        content = content::GameContent::load(dir);
    } catch (const content::ContentError& e) {
        // The level scenes stay registered and report the fault when one is loaded.
        engine::Debug::LogException(e.what());
    }
    content::GameSettings settings;
    try {
        // A throw comes before the assignment, so settings keeps its default values.
        settings = content::GameSettings::load((dir / "game.toml").string());
    } catch (const content::ContentError& e) {
        // The game still plays, with no collectibles listed.
        engine::Debug::LogException(e.what());
    }
    setup.content = content;
    for (const auto& file : content::level_files(dir / "levels")) {
        const std::string scene = file.stem().string();
        content::register_level_scene(world, scene, file, content);
        setup.levelFiles[scene] = file;
    }
    content::register_story_scenes(world, content);
    content::register_menu_scenes(world);
    if (content) {
        GameManager& gm = content::create_game_controller(world, *content, settings);
        // The hint searches the level file of the scene being played; a content level
        // whose winning lines were found ahead of time (the web page's) is answered from
        // them, and the page, which has no threads to search on, has only those.
        if (Hint* hint = gm.get_component<Hint>()) {
            // Shared, because the lookup below outlives this function and its copies must read one
            // book. A load that throws leaves the book empty, and then no lookup is installed.
            auto book = std::make_shared<content::LinesBook>();
            try {
                *book = content::LoadLinesBook(dir / content::kLinesBookFile);
            } catch (const content::ContentError& e) {
                engine::Debug::LogException(e.what());
            }
            if (!book->empty()) {
                // Holds the setup by reference, so the setup must outlive the hint and stay in
                // place. The map is read at each call, so later registrations count: once LVL3 is
                // replaced by a file from another folder, its parent path differs and the book
                // gives no answer.
                hint->lookup = [&setup, book, levels = dir / "levels"](const std::string& scene,
                                                                       const std::vector<Hint::Move>& moves)
                    -> std::optional<Hint::Answer> {
                    const auto file = setup.levelFiles.find(scene);
                    const auto known = book->find(scene);
                    // A level file from elsewhere under a content level's name is not in the book.
                    if (file == setup.levelFiles.end() || known == book->end() || file->second.parent_path() != levels)
                        return std::nullopt;
                    return content::KnownHint(known->second, moves);
                };
            }
#ifndef QUORLEX_NO_THREADS
            // Also bound to the setup by reference. A scene with no level file, such as a menu,
            // yields an empty Work.
            hint->prepare = [&setup](const std::string& scene, const std::vector<Hint::Move>& moves) -> Hint::Work {
                const auto it = setup.levelFiles.find(scene);
                if (it == setup.levelFiles.end()) return {};
                return content::HintSearch(it->second, setup.content, moves);
            };
#endif
        }
    }
    // A run starts in the loading scene, which resumes the level the player left.
    setup.first_scene = "main";
}

void register_script_commands(engine::ScriptRunner& script) {
    content::register_play_commands(script);
    content::register_menu_commands(script);
}

// Call this after register_game: it passes on the content stored there, and a content level of the
// same name would overwrite an entry made earlier.
std::string register_level_file(engine::World& world, GameSetup& setup, const std::string& file, std::string& error) {
    const std::filesystem::path path(file);
    try {
        // Checked before anything is registered, so an unreadable file leaves the scenes and the
        // map as they were.
        engine::check_readable_file(path);
    } catch (const engine::FileError& e) {
        error = "cannot read the level file '" + file + "': " + e.reason();
        return {};
    }
    const std::string scene = path.stem().string();
    content::register_level_scene(world, scene, path, setup.content);
    setup.levelFiles[scene] = path;
    return scene;
}

// Reads the level file from disk at the time of the call and turns its steps into script commands.
// An unknown scene, a faulty file or an empty solution sets error and returns before the script is
// touched.
bool load_solution_script(const GameSetup& setup, const std::string& scene, engine::ScriptRunner& script,
                          std::string& error) {
    const auto it = setup.levelFiles.find(scene);
    if (it == setup.levelFiles.end()) {
        error = "scene '" + scene + "' is not a level, so it has no solution to play";
        return false;
    }
    const std::string file = it->second.string();
    content::LevelData level;
    try {
        level = content::LevelFile::load(file);
    } catch (const content::ContentError& e) {
        error = e.what();
        return false;
    }
    if (level.solution.empty()) {
        error = file + ": the level has no recorded solution";
        return false;
    }
    std::vector<std::pair<int, std::string>> lines;
    for (const auto& step : level.solution) {
        // A step for cell 3, 2 whose line is 14 becomes the pair 14 and "build 3 2", so each
        // command keeps its line number.
        lines.emplace_back(step.line, "build " + std::to_string(step.cell.x) + " " + std::to_string(step.cell.y));
    }
    return script.load_lines(lines, file, error);
}

// Call it after register_game, which creates the manager the printer is attached to; without a
// manager it returns silently and nothing is ever printed.
void print_board_after_turns(engine::World& world,
                             std::function<void(const std::string& when, const std::string& board)> print) {
    GameManager* gm = world.find_object_of_type<GameManager>();
    if (!gm) return;
    gm->game_object().add_component<content::BoardPrinter>().print = std::move(print);
}

std::string board_as_level_text() {
    const GameManager* gm = GameManager::instance;
    const Tileset* board = gm ? gm->tileset.get() : nullptr;
    return board ? LevelText(*board) : std::string();
}

bool check_levels(const std::vector<std::string>& files, std::ostream& out) { return content::CheckLevels(files, out); }

bool game_busy(engine::World& world) {
    const GameManager* gm = GameManager::instance;
    // Without a manager the answer is false even while a scene load is pending.
    if (!gm) return false;
    if (gm->TurnInProgress() || world.scenes().load_pending()) return true;
    // A tower built on a portal jumps to the warp zone a moment later.
    for (const engine::Component* c : world.invokers("JumpWarp")) {
        // A JumpWarp counts only on a WarpScript whose object is active in the hierarchy, so one
        // on a hidden object does not keep the game busy.
        if (dynamic_cast<const WarpScript*>(c) && c->game_object().active_in_hierarchy()) return true;
    }
    // Both must hold: a tint without a prepared scene, or a prepared scene without a tint, counts
    // as idle.
    return gm->tintShown && gm->preparedScene;
}

}  // namespace qx
