// A player's run of the game: the game registered in a world that keeps its progress in
// a folder of its own, started as the executable starts it (not a development run),
// from the loading scene. Progress can be written by one run and read by the next.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "content/game_setup.hpp"
#include "engine/debug.hpp"
#include "engine/world.hpp"
#include "flow/game_manager.hpp"
#include "input/tower_spawner_pro.hpp"
#include "pieces/house_script.hpp"
#include "pieces/worm.hpp"
#include "progress/save_control.hpp"
#include "flow/class_wide_state.hpp"
#include "support/shared_cache.hpp"
#include "support/world_stepping.hpp"

namespace qx::testing {

inline std::filesystem::path fresh_data_folder(const std::string& name) {
    namespace fs = std::filesystem;
    fs::path p = fs::temp_directory_path() / ("quorlex-story-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

class GameRun {
public:
    explicit GameRun(const std::filesystem::path& folder, engine::Platform platform = engine::Platform::linux_desktop)
        : world(Config(folder, platform)) {
        ResetClassWideState();
        EXPECT_EQ(GameManager::instance, nullptr) << "two game worlds alive at once";
        share_content(setup);
        register_game(world, setup);
        keep_shared_content(setup);
        gm = GameManager::instance;
        store = SaveControl::instance;
    }

    // Opens the scene a run without --scene opens.
    void start() { ASSERT_TRUE(world.scenes().load_now(world, setup.first_scene)) << world.scenes().last_error(); }

    void frames(int n) { step_frames(world, n); }
    void seconds(float s) { step_seconds(world, s); }
    // Steps until the condition holds, at most `limit` seconds; returns the frames taken.
    template <class F>
    int until(F done, float limit = 20) {
        return step_until(world, done, limit);
    }

    engine::LogCapture log;
    engine::World world;
    GameSetup setup;
    GameManager* gm = nullptr;
    SaveControl* store = nullptr;

private:
    static engine::WorldConfig Config(const std::filesystem::path& folder, engine::Platform platform) {
        engine::WorldConfig c;
        c.cache_folder = shared_cache_folder();
        c.data_folder = folder;
        c.platform = platform;
        return c;
    }
};

// Records levels 0 to `last` as won in the progress file of `folder`, as earlier runs
// would have.
inline void WinLevelsInAnEarlierRun(const std::filesystem::path& folder, int last) {
    GameRun earlier(folder);
    for (int level = 0; level <= last; ++level) earlier.store->UpdateSaveStatus(level, 0, 0, 0, 0, true);
    earlier.store->Save();
}

}  // namespace qx::testing
