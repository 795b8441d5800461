// Loads the game's art from a folder (content/art): the palette, every picture sheet
// and the animations, into the content library. A faulty line is reported and skipped;
// whatever is sound still loads, and a missing folder loads nothing.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class Assets;
class World;
}  // namespace engine

namespace qx {

struct ArtReport {
    int sprites = 0;
    int controllers = 0;
    std::vector<std::string> errors;  // "file:line: what is wrong"
};

// `cache_folder` empty: the pictures are packed afresh; otherwise the packed pictures are
// kept there (art_cache.hpp) and read back while the folder's text stays the same.
ArtReport load_art(engine::Assets& assets, const std::filesystem::path& folder,
                   const std::filesystem::path& cache_folder = {});

// The game's own art, at start, kept in the world's cache folder; every problem is logged
// in one line.
void register_art(engine::World& world);

}  // namespace qx
