// The packed pictures of an art folder kept between runs (parsing the text pictures and
// packing them into one texture is most of what loading the art costs). A file is keyed
// by what it was made from: the text of the palette and of every sheet; one made from
// anything else, or damaged, is ignored and made afresh.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/sprite.hpp"

namespace qx {

// Every picture of the folder's sheets in one texture, and what was wrong with them.
struct PackedArt {
    std::map<std::string, engine::SpriteRef> sprites;
    std::vector<std::string> errors;
};

// The key of pictures packed from these texts (the palette's first, then the sheets' in
// name order, each with its file name).
uint64_t packed_art_key(const std::vector<std::pair<std::string, std::string>>& files);

std::optional<PackedArt> read_packed_art(const std::filesystem::path& file, uint64_t key);
// Failures to write are not errors: the art is simply packed again next time.
void write_packed_art(const std::filesystem::path& file, uint64_t key, const PackedArt& art);

}  // namespace qx
