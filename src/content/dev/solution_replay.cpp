/*
 * Prepares a world in which a level's solution script can be played. The constructor builds the
 * world and registers the game in it; enter() then brings the level up through enter_level() and
 * loads its script, so it has to run before script() is used. Regular levels and the pyramid are
 * loaded directly, while winter levels and warp zones are reached through the game's own jump from
 * a source level. Failures come back as text, with an empty string for success.
 */
#include "content/dev/solution_replay.hpp"

#include <cctype>
#include <regex>

#include "content/formats/content_folder.hpp"
#include "content/formats/level_file.hpp"
#include "content/scenes/level_builder.hpp"
#include "flow/class_wide_state.hpp"
#include "flow/game_manager.hpp"
#include "progress/save_control.hpp"

namespace qx::content {

// Returns the level number in the settings of the first file with a matching warp, so with two
// matches the order of level_files() decides.
int level_with_warp_zone(const std::filesystem::path& levels_dir, int zone) {
    for (const auto& f : level_files(levels_dir)) {
        const std::string stem = f.stem().string();
        // A digit must follow the prefix: LVL7 passes, LVLwinter3 and LVLwarp2 do not, since a
        // source has to be a regular level.
        if (stem.rfind("LVL", 0) != 0 || stem.size() < 4 || !std::isdigit(static_cast<unsigned char>(stem[3])))
            continue;
        const LevelData d = LevelFile::load(f.string());
        for (const auto& [name, warp] : d.warps) {
            if (warp.warpZoneNumber == zone) return d.settings.level;
        }
    }
    return -1;
}

SolutionReplay::SolutionReplay(const std::filesystem::path& file, engine::WorldConfig config, const GameSetup* shared)
    : file_(file), scene_(file.stem().string()) {
    if (shared) {
        setup_.clips = shared->clips;
        setup_.art = shared->art;
    }
    // The class-wide fields a previous world may have left behind.
    ResetClassWideState();
    // Made after the reset, so nothing the new world sets up is wiped by it.
    world_ = std::make_unique<engine::World>(config);
    world_->app().set_editor(true);  // a development run: the scene given is the one played
    register_game(*world_, setup_);
}

std::string SolutionReplay::enter_level() {
    std::smatch m;
    const std::regex regular("LVL([0-9]+)"), winter("LVLwinter([0-9]+)"), warp("LVLwarp([0-9]+)");
    if (scene_ == "FINAL") {
        kind_ = LevelKind::pyramid;
    } else if (std::regex_match(scene_, m, winter)) {
        kind_ = LevelKind::winter;
    } else if (std::regex_match(scene_, m, warp)) {
        kind_ = LevelKind::warp;
    } else if (std::regex_match(scene_, m, regular)) {
        kind_ = LevelKind::regular;
    } else {
        return "a level scene is named LVL<n>, LVLwinter<n>, LVLwarp<n> or FINAL";
    }
    // The pyramid's pattern has no number to capture, so number_ keeps its 0.
    if (kind_ != LevelKind::pyramid) number_ = std::stoi(m[1]);

    engine::World& world = *world_;
    std::string error;
    // The file as the scene, as --level FILE has it (for content files: the same scene).
    if (register_level_file(world, setup_, file_.string(), error) != scene_) return error;
    GameManager* gm = GameManager::instance;
    SaveControl* store = SaveControl::instance;
    if (!gm || !store) return "the game did not set itself up";
    // With every strawberry collected, the last story level moves on by itself too.
    for (int s : store->StrawberriesLevels) SaveControl::strawberryGot[static_cast<size_t>(s)] = 1;
    // The pyramid opens only for a player who has found every hidden character.
    if (kind_ == LevelKind::pyramid) {
        for (int e : store->easterLevels) SaveControl::easterGot[static_cast<size_t>(e)] = 1;
    }

    if (kind_ == LevelKind::regular || kind_ == LevelKind::pyramid) {
        if (!world.scenes().load_now(world, scene_)) return world.scenes().last_error();
        world.step(engine::World::kHeadlessFrame);
        return {};
    }
    // Set before the check below, so source() stays -1 when the search finds no level.
    source_ = kind_ == LevelKind::warp ? level_with_warp_zone(content::ContentFolder() / "levels", number_) : 0;
    if (source_ < 0) return "no level's warp switch leads to warp zone " + std::to_string(number_);
    const std::string from = "LVL" + std::to_string(source_);
    if (!world.scenes().load_now(world, from)) return world.scenes().last_error();
    world.step(engine::World::kHeadlessFrame);
    bool entered = false;
    // The lambda refers to the local flag, so the listener must be removed before this function
    // returns.
    const int listener = world.scenes().add_loaded_listener([&](const std::string& s) { entered = entered || s == scene_; });
    if (kind_ == LevelKind::warp) {
        GameManager::JumpWarp(number_);
    } else {
        gm->ClickedWinterLevel(number_);
    }
    // The listener stays on through this frame, so a load made during the call or within the frame
    // counts as entered.
    world.step(engine::World::kHeadlessFrame);
    world.scenes().remove_loaded_listener(listener);
    return entered ? std::string() : "the level could not be entered";
}

std::string SolutionReplay::enter() {
    if (std::string error = enter_level(); !error.empty()) return error;
    // Created after the level is entered; until then script() would dereference a null pointer.
    script_ = std::make_unique<engine::ScriptRunner>();
    register_script_commands(*script_);
    std::string error;
    load_solution_script(setup_, scene_, *script_, error);
    return error;
}

}  // namespace qx::content
