// The hint's search: the work a Hint runs on its thread, made on the game's thread from
// the level file, the moves played so far and the player's progress marks; and the hint
// read at once off the winning lines found ahead of time, where no thread can search.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "content/search/winning_lines.hpp"
#include "flow/hint.hpp"

namespace qx::content {

struct GameContent;

// The threads a hint searches on: half the machine's cores, 1 to 4.
int HintThreads();

Hint::Work HintSearch(std::filesystem::path file, std::shared_ptr<const GameContent> content,
                      const std::vector<Hint::Move>& moves);

// The hint from a level's winning lines for the progress marks of the calling thread;
// none when the lines were not found for those marks.
std::optional<Hint::Answer> KnownHint(const LevelLines& level, const std::vector<Hint::Move>& moves);

// The winning lines kept in `file`; none when there is no such file. Throws ContentError
// when it cannot be read (not a regular file, larger than the read limit, unreadable).
LinesBook LoadLinesBook(const std::filesystem::path& file);

}  // namespace qx::content
