// Builds a level scene from a checked level: the camera with the level's interface (build
// button, restart button, belt), the "LVLmanager" with the level settings, the
// "TowersContainer", and the "Tileset" with its 20 tiles and everything standing on
// them.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/formats/level_data.hpp"
#include "content/formats/tower_kinds.hpp"
#include "content/templates/flow_templates.hpp"
#include "content/templates/game_templates.hpp"
#include "content/templates/story_templates.hpp"

namespace engine {
class World;
}

namespace qx::content {

// What every level scene is built from. Owned by the scene builders that use it.
struct GameContent {
    TowerKinds kinds;
    GameTemplates templates;
    FlowTemplates flow;
    StoryTemplates story;

    // Throws ContentError when the tower kinds cannot be read.
    static std::shared_ptr<const GameContent> load(const std::filesystem::path& contentDir);
};

// `scene` is the scene's name, which tells a warp zone's look from the others.
void build_level(engine::World& world, const std::string& scene, const LevelData& level, const GameContent& content);

// Registers a scene that reads and builds the level file each time it loads; a faulty
// file refuses the load with its one-line message and builds nothing.
void register_level_scene(engine::World& world, const std::string& scene, const std::filesystem::path& file,
                          std::shared_ptr<const GameContent> content);

// The level files of a folder (every *.toml), sorted by name.
std::vector<std::filesystem::path> level_files(const std::filesystem::path& levelsDir);

// Every content/levels/<scene>.toml as the scene <scene>; returns how many.
int register_level_scenes(engine::World& world, const std::filesystem::path& levelsDir,
                          std::shared_ptr<const GameContent> content);

}  // namespace qx::content
