// The game's own level files, for the tests that run once per level: in name order, as
// the game registers them.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "content/formats/level_file.hpp"
#include "content/scenes/level_builder.hpp"

namespace qx::testing {

inline std::vector<std::filesystem::path> ContentLevelFiles() {
    return content::level_files(std::filesystem::path(QUORLEX_CONTENT_DIR) / "levels");
}

// The scene names of the level files whose contents `keep` accepts.
inline std::vector<std::string> ContentLevelsWhere(const std::function<bool(const content::LevelData&)>& keep) {
    std::vector<std::string> out;
    for (const auto& f : ContentLevelFiles()) {
        if (keep(content::LevelFile::load(f.string()))) out.push_back(f.stem().string());
    }
    return out;
}

}  // namespace qx::testing
