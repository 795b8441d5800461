// Loads the game's art from a folder (content/art): the palette, every picture sheet
// and the animations, into the content library. A faulty line is reported and skipped;
// whatever is sound still loads, and a missing folder loads nothing.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/animator.hpp"
#include "engine/render/sprite.hpp"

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

// What an art folder holds, once read: it never changes, so that the worlds of one
// process can all take it from the first.
struct LoadedArt {
    ArtReport report;
    std::map<std::string, engine::SpriteRef> sprites;
    std::map<std::string, engine::ControllerRef> controllers;
};

// `cache_folder` empty: the pictures are packed afresh; otherwise the packed pictures are
// kept there (art_cache.hpp) and read back while the folder's text stays the same.
std::shared_ptr<const LoadedArt> read_art(const std::filesystem::path& folder,
                                          const std::filesystem::path& cache_folder = {});
void add_art(engine::Assets& assets, const LoadedArt& art);
// Both at once.
ArtReport load_art(engine::Assets& assets, const std::filesystem::path& folder,
                   const std::filesystem::path& cache_folder = {});

// The game's own art, at start, kept in the world's cache folder; every problem is logged
// in one line. `art` given: what an earlier world read; otherwise it is read and kept there.
void register_art(engine::World& world, std::shared_ptr<const LoadedArt>& art);

}  // namespace qx
