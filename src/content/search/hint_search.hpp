// The hint's search: the work a Hint runs on its thread, made on the game's thread from
// the level file, the moves played so far and the player's progress marks.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "flow/hint.hpp"

namespace qx::content {

struct GameContent;

// The threads a hint searches on: half the machine's cores, 1 to 4.
int HintThreads();

Hint::Work HintSearch(std::filesystem::path file, std::shared_ptr<const GameContent> content,
                      const std::vector<Hint::Move>& moves);

}  // namespace qx::content
