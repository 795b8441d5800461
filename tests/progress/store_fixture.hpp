// A world with a data folder of its own and a progress store created in it, as a scene
// would create one: content values set before the store wakes.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/world.hpp"
#include "progress/save_control.hpp"

namespace testing_progress {

inline std::filesystem::path fresh_folder(const std::string& name) {
    namespace fs = std::filesystem;
    fs::path p = fs::temp_directory_path() / ("quorlex-progress-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

inline qx::SaveControl& create_store(engine::World& world,
                                     const std::function<void(qx::SaveControl&)>& content = {}) {
    engine::GameObject& o = world.create_object("SaveControl");
    o.set_active(false);
    auto& store = o.add_component<qx::SaveControl>();
    store.StrawberriesLevels = {2, 5, 9};
    store.WarpLevels = {4};
    store.easterLevels = {10, 20, 30, 40};
    if (content) content(store);
    o.set_active(true);
    return store;
}

// A run of the game: a world over `folder` and its store.
struct GameRun {
    explicit GameRun(const std::filesystem::path& folder, const std::function<void(qx::SaveControl&)>& content = {})
        : world(std::make_unique<engine::World>(engine::WorldConfig{folder})), store(&create_store(*world, content)) {}
    std::unique_ptr<engine::World> world;
    qx::SaveControl* store;
};

}  // namespace testing_progress
