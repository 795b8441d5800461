// Every level's recorded solution, played as a player would from the level's own scene
// (the code path of `quorlex --headless --scene LVLn --play-solution`): the level must be
// won and the scene after it requested.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>

#include "content/formats/level_file.hpp"
#include "content/game_setup.hpp"
#include "content/scenes/level_builder.hpp"
#include "engine/debug.hpp"
#include "engine/script/script_runner.hpp"
#include "engine/world.hpp"
#include "flow/class_wide_state.hpp"
#include "flow/game_manager.hpp"
#include "input/tower_spawner_pro.hpp"
#include "pieces/house_script.hpp"
#include "platform/headless/headless_runner.hpp"
#include "progress/save_control.hpp"
#include "support/play_world.hpp"

using namespace qx;

namespace {

struct Replay {
    std::string error;          // empty when everything held
    std::vector<std::string> log;
};

bool Requested(const engine::LogCapture& log, const std::string& scene) {
    return log.contains("Preparing scene '" + scene + "'") ||
           log.contains("Scene '" + scene + "' couldn't be loaded: it is not in the build");
}

// The regular level whose warp switch leads to warp zone `zone`, or -1.
int LevelWithWarpZone(int zone) {
    for (const auto& f : content::level_files(std::filesystem::path(QUORLEX_CONTENT_DIR) / "levels")) {
        if (f.stem().string().rfind("LVL", 0) != 0 || !std::isdigit(static_cast<unsigned char>(f.stem().string()[3]))) continue;
        const content::LevelData d = content::LevelFile::load(f.string());
        for (const auto& [name, warp] : d.warps) {
            if (warp.warpZoneNumber == zone) return d.settings.level;
        }
    }
    return -1;
}

std::string Play(const std::filesystem::path& file) {
    std::string setupError;
    const std::string scene = file.stem().string();
    std::smatch m;
    const std::regex regular("LVL([0-9]+)"), winter("LVLwinter([0-9]+)"), warp("LVLwarp([0-9]+)");
    enum class Kind { regular, winter, warp, pyramid } kind;
    int number = 0;
    if (scene == "FINAL") {
        kind = Kind::pyramid;
    } else if (std::regex_match(scene, m, winter)) {
        kind = Kind::winter;
    } else if (std::regex_match(scene, m, warp)) {
        kind = Kind::warp;
    } else if (std::regex_match(scene, m, regular)) {
        kind = Kind::regular;
    } else {
        return "a level scene is named LVL<n>, LVLwinter<n>, LVLwarp<n> or FINAL";
    }
    if (kind != Kind::pyramid) number = std::stoi(m[1]);

    ResetClassWideState();
    engine::LogCapture log;
    engine::World world;
    world.app().set_editor(true);  // a development run: the scene given is the one played
    GameSetup setup;
    register_game(world, setup);
    // The file as the scene, as --level FILE has it (for content files: the same scene).
    if (register_level_file(world, setup, file.string(), setupError) != scene) return setupError;
    GameManager* gm = GameManager::instance;
    SaveControl* store = SaveControl::instance;
    if (!gm || !store) return "the game did not set itself up";
    // With every strawberry collected, the last story level moves on by itself too.
    for (int s : store->StrawberriesLevels) SaveControl::strawberryGot[static_cast<size_t>(s)] = 1;
    // The pyramid opens only for a player who has found every hidden character.
    if (kind == Kind::pyramid) {
        for (int e : store->easterLevels) SaveControl::easterGot[static_cast<size_t>(e)] = 1;
    }

    int source = -1;
    if (kind == Kind::regular || kind == Kind::pyramid) {
        if (!world.scenes().load_now(world, scene)) return world.scenes().last_error();
        world.step(engine::World::kHeadlessFrame);
    } else {
        // Winter levels and warp zones are entered from a regular level.
        source = kind == Kind::warp ? LevelWithWarpZone(number) : 0;
        if (source < 0) return "no level's warp switch leads to warp zone " + std::to_string(number);
        const std::string from = "LVL" + std::to_string(source);
        if (!world.scenes().load_now(world, from)) return world.scenes().last_error();
        world.step(engine::World::kHeadlessFrame);
        if (kind == Kind::warp) {
            GameManager::JumpWarp(number);
        } else {
            gm->ClickedWinterLevel(number);
        }
        world.step(engine::World::kHeadlessFrame);
        if (!log.contains("Preparing scene '" + scene + "'")) return "the level could not be entered";
    }

    engine::ScriptRunner script;
    register_script_commands(script);
    std::string error;
    if (!load_solution_script(setup, scene, script, error)) return error;
    engine::HeadlessLimits limits;
    limits.linger = [&world] { return game_busy(world); };
    if (engine::run_headless(world, &script, limits) == engine::RunEnd::script_failed) return script.error();
    if (!world.assets().missing().empty()) {
        return "the game asked for a picture or sound nobody made: " + *world.assets().missing().begin();
    }

    switch (kind) {
        case Kind::regular: {
            if (store->towersUsedToWin[static_cast<size_t>(number)] != 1) return "the level was not won";
            const std::string next = number == gm->lastLevelIdBEFOREFAKE ? "FAKEEND"
                                     : number == gm->lastLevelId         ? "END"
                                                                         : "LVL" + std::to_string(number + 1);
            if (!Requested(log, next)) return "the scene " + next + " was not requested";
            break;
        }
        case Kind::winter:
            if (store->winterLevelUnlocked != number + 1) return "the winter level was not won";
            if (number < 11 && !Requested(log, "LVLwinter" + std::to_string(number + 1))) {
                return "the next winter level was not requested";
            }
            break;
        case Kind::pyramid:
            if (!log.contains("odpal animacje tutaj final, nic wiecej")) return "the pyramid did not open";
            break;
        case Kind::warp:
            if (SaveControl::warpGot[static_cast<size_t>(source)] != 1) return "the warp zone was not won";
            if (log.count("Preparing scene 'LVL" + std::to_string(source) + "'") < 2) {
                return "play did not return to level " + std::to_string(source);
            }
            break;
    }
    return {};
}

}  // namespace

TEST(Replay, EveryLevelsRecordedSolutionWinsItAndRequestsTheNextScene) {
    const auto files = content::level_files(std::filesystem::path(QUORLEX_CONTENT_DIR) / "levels");
    ASSERT_FALSE(files.empty());
    for (const auto& f : files) {
        const std::string why = Play(f);
        EXPECT_TRUE(why.empty()) << f.filename().string() << ": " << why;
    }
}

TEST(Replay, ASolutionThatDoesNotWinIsCaught) {
    // A level whose solution leaves a house dry, as it would stand among the levels.
    const auto dir = std::filesystem::temp_directory_path() / ("quorlex-replay-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(std::string(QUORLEX_TEST_DIR) + "/levels/three.toml", dir / "LVL5.toml",
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(Play(dir / "LVL5.toml"), "the level was not won");
    std::filesystem::remove_all(dir);
}

TEST(Replay, AWinterLevelIsEnteredFromTheLevelsAndLeadsToTheNextWinterLevel) {
    qx::testing::LevelFolder dir;
    const std::string file = dir.write("LVLwinter0.toml", qx::testing::QuickLevel(1, "windDirection = [1, 0]"));
    EXPECT_EQ(Play(file), "");
    const std::string zone = dir.write("LVLwarp42.toml", qx::testing::QuickLevel(1));
    EXPECT_EQ(Play(zone), "no level's warp switch leads to warp zone 42");
}
