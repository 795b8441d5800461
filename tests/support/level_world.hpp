// A world with a scene controller and the game's content, that loads level files and
// steps frames. Shared by the board, pieces, flow and content tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "board/board_text.hpp"
#include "board/tile.hpp"
#include "board/tileset.hpp"
#include "content/scenes/level_builder.hpp"
#include "engine/debug.hpp"
#include "engine/game_object.hpp"
#include "engine/world.hpp"
#include "flow/game_manager.hpp"
#include "flow/lvl_settings.hpp"
#include "input/tower_spawner_pro.hpp"
#include "pieces/house_script.hpp"
#include "pieces/tower_script.hpp"
#include "pieces/worm.hpp"
#include "progress/save_control.hpp"
#include "flow/class_wide_state.hpp"
#include "support/level_folder.hpp"
#include "support/world_stepping.hpp"

namespace qx::testing {

inline std::string fixture(const std::string& name) { return std::string(QUORLEX_TEST_DIR) + "/levels/" + name; }
inline std::string content_level(const std::string& name) {
    return std::string(QUORLEX_CONTENT_DIR) + "/levels/" + name;
}

class LevelWorld {
public:
    explicit LevelWorld(bool withController = true)
        : content(content::GameContent::load(QUORLEX_CONTENT_DIR)) {
        ResetClassWideState();
        if (withController) {
            // One scene controller per run: a second world's would stand aside for it.
            EXPECT_EQ(GameManager::instance, nullptr) << "two level worlds alive at once";
            engine::GameObject& o = world.create_object("GameManager");
            gm = &o.add_component<GameManager>();
            content->templates.install(*gm);
        }
    }

    // Loads a level file as a scene, then lets its first frames run so the board has
    // initialised and replaced its starting fields.
    void load(const std::string& path, int settleFrames = 12) {
        // The game's warp zones, so that a portal leads somewhere.
        content::register_level_scenes(world, std::string(QUORLEX_CONTENT_DIR) + "/levels", content);
        content::register_level_scene(world, "Level", path, content);
        ASSERT_TRUE(world.scenes().load_now(world, "Level")) << world.scenes().last_error();
        bind();
        frames(settleFrames);
    }

    // What level preparation finds after every load.
    void bind() {
        engine::GameObject* b = world.find_with_tag("Tileset");
        board = b ? b->get_component<Tileset>() : nullptr;
        engine::GameObject* m = world.find_with_tag("LVLmanager");
        settings = m ? m->get_component<LVLsettings>() : nullptr;
        if (gm) {
            gm->tileset = board;
            gm->lvlmanagerRef = settings;
            if (settings) gm->currentLvl = settings->level;
            GameManager::towersContainer = world.find_with_tag("TowersContainer");
        }
    }

    void frames(int n) { step_frames(world, n); }
    void seconds(float s) { step_seconds(world, s); }

    Tile& tile(int x, int y) {
        Tile* t = board->GetTileAt(x, y, false);
        EXPECT_NE(t, nullptr) << "no tile at " << x << "," << y;
        return *t;
    }

    engine::GameObject& spawn_tower(int kind) {
        engine::GameObject* container = GameManager::towersContainer.get();
        return world.instantiate(*content->templates.towers[static_cast<size_t>(kind)], {0, 0, 0}, 0, container);
    }

    // Places a tower of `kind` on cell (x, y) as the drag controller does at the end of
    // a drop; returns the tower.
    engine::GameObject& build(int kind, int x, int y) {
        engine::GameObject& tower = spawn_tower(kind);
        gm->TowerBuild(nullptr, tower, tile(x, y));
        return tower;
    }

    HouseScript* house(const std::string& name) {
        engine::GameObject* o = world.find(name);
        return o ? o->get_component<HouseScript>() : nullptr;
    }

    Worm* worm(const std::string& name) {
        engine::GameObject* o = world.find(name);
        return o ? o->get_component<Worm>() : nullptr;
    }

    std::string power_map() { return KindMap(*board); }

    // Puts every tile's kind back as a saved snapshot would.
    void restore_power(const std::string& map) {
        int x = 0, y = Tileset::MAP_HEIGHT - 1;
        for (char c : map) {
            if (c == '/') {
                --y;
                x = 0;
                continue;
            }
            tile(x, y).PowerChange(nullptr, c == 'E' ? 1 : c == 'W' ? -1 : 0, true);
            ++x;
        }
    }

    engine::LogCapture log;
    engine::World world;
    std::shared_ptr<const content::GameContent> content;
    GameManager* gm = nullptr;
    Tileset* board = nullptr;
    LVLsettings* settings = nullptr;
};

}  // namespace qx::testing
