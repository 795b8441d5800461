// A world set up as the game sets itself up: the game registered (content levels, the
// progress store and the scene controller that live across loads), in a development run
// that opens the scene it is given. Fixture levels join under scene names of the test's
// choosing. The pointer helpers act as a player's mouse, through the input state.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "board/tile.hpp"
#include "board/tileset.hpp"
#include "content/game_setup.hpp"
#include "content/scenes/level_builder.hpp"
#include "engine/debug.hpp"
#include "engine/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/ui.hpp"
#include "engine/world.hpp"
#include "flow/game_manager.hpp"
#include "flow/lvl_settings.hpp"
#include "input/box_controller.hpp"
#include "input/event_trigger_proxy.hpp"
#include "input/tower_spawner_pro.hpp"
#include "pieces/house_script.hpp"
#include "pieces/tower_script.hpp"
#include "pieces/worm.hpp"
#include "progress/save_control.hpp"
#include "flow/class_wide_state.hpp"
#include "support/level_folder.hpp"
#include "support/shared_cache.hpp"
#include "support/world_stepping.hpp"

namespace qx::testing {

inline std::string play_fixture(const std::string& name) {
    return std::string(QUORLEX_TEST_DIR) + "/levels/" + name;
}

// A level won with its one arc tower on the energy at (2, 2); the house is at (2, 3).
inline std::string QuickLevel(int level, const std::string& settings = "") {
    return "board = \"\"\"\n.  .  home  .  .\n.  .  E  .  .\n.  .  .  .  .\n.  .  .  .  .\n\"\"\"\n"
           "solution = [\"build 2 2\"]\n[settings]\nlevel = " +
           std::to_string(level) + "\nlevelName = \"20" + std::to_string(level) + "\"\ntowerPrefab1 = \"arc\"\n" +
           settings + "\n[house.home]\nneeds = [\"energy\"]\n";
}

class PlayWorld {
public:
    static engine::WorldConfig Config(engine::Platform platform) {
        engine::WorldConfig c;
        c.platform = platform;
        c.cache_folder = shared_cache_folder();
        return c;
    }

    explicit PlayWorld(engine::Platform platform = engine::Platform::linux_desktop, bool development = true)
        : world(Config(platform)) {
        ResetClassWideState();
        EXPECT_EQ(GameManager::instance, nullptr) << "two game worlds alive at once";
        world.app().set_editor(development);
        share_content(setup);
        register_game(world, setup);
        keep_shared_content(setup);
        gm = GameManager::instance;
        store = SaveControl::instance;
    }

    // A quick level (above) under the scene name, written to the world's own folder.
    void add_quick(const std::string& scene, int level, const std::string& settings = "") {
        add_level(scene, folder.write(scene + ".toml", QuickLevel(level, settings)));
    }

    void add_level(const std::string& scene, const std::string& file) {
        content::register_level_scene(world, scene, file, setup.content);
        setup.levelFiles[scene] = file;
    }

    // Opens the first scene; the controller prepares it in its first frame.
    void open(const std::string& scene) {
        ASSERT_TRUE(world.scenes().load_now(world, scene)) << world.scenes().last_error();
        frames(1);
    }

    void frames(int n) { step_frames(world, n); }
    void seconds(float s) { step_seconds(world, s); }
    // Steps until the condition holds, at most `limit` seconds; returns the frames taken.
    template <class F>
    int until(F done, float limit = 20) {
        return step_until(world, done, limit);
    }

    Tileset& board() { return *gm->tileset; }
    Tile& tile(int x, int y) { return *board().GetTileAt(x, y, false); }
    EventTriggerProxy& button() { return *gm->towerButton; }
    BoxController& belt() { return *gm->boxController; }
    TowerSpawnerPro& spawner() { return *gm->towerspawner; }
    engine::Button& restart() { return *gm->restartButton; }
    HouseScript* house(const std::string& name) {
        engine::GameObject* o = world.find(name);
        return o ? o->get_component<HouseScript>() : nullptr;
    }
    bool offered() {
        const EventTriggerProxy* b = gm->towerButton.get();
        const auto* component = b ? b->get_component<engine::Button>() : nullptr;
        return b && b->towerPrefab && !b->locked && component && component->enabled() &&
               gm->restartButtonLockTimer <= 0 && gm->buildTowerButtonLockTime <= 0;
    }

    // ---- the pointer, as a player's mouse ----
    void aim(engine::Vec3 at) {
        const engine::Vec3 s = world.main_camera()->world_to_screen(at);
        world.input().set_pointer_position({s.x, s.y});
    }
    engine::Vec3 cell(int x, int y) { return board().game_object().transform().position() + Tileset::CellCentre(x, y); }
    engine::Vec3 button_position() { return button().game_object().transform().position(); }
    void press(engine::Vec3 at) {
        aim(at);
        world.input().set_button(0, true);
        frames(1);
    }
    void move(engine::Vec3 at) {
        aim(at);
        frames(1);
    }
    void release() {
        world.input().set_button(0, false);
        frames(1);
    }
    // Takes the offered tower and drops it on cell (x, y), waiting for it to be offered.
    void drag_to(int x, int y) {
        until([&] { return offered(); });
        press(button_position());
        move(cell(x, y));
        release();
    }
    // Drops on (x, y) and lets the turn play out.
    void build(int x, int y) {
        drag_to(x, y);
        frames(15);  // the landing
        until([&] { return !gm->TurnInProgress(); });
    }
    void tap_restart() {
        press(restart().game_object().transform().position());
        release();
    }

    LevelFolder folder;
    engine::LogCapture log;
    engine::World world;
    GameSetup setup;
    GameManager* gm = nullptr;
    SaveControl* store = nullptr;
};

}  // namespace qx::testing
