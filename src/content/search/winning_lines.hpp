// Every winning line of each level, found ahead of time by a search over every line of
// play (tools/bake_lines), so that a hint can be read off them at once where no thread
// can search (the web page). A position is on a winning line when the moves played so
// far begin one, and an undone move only makes that beginning shorter; the hint is the
// lowest next move of those lines in the board's order (column by column), which is the
// move the search from that position finds first.
//
// The text form, one level a block:
//   level LVL22 22 12        the scene, its number, the progress mark bits it heeds
//   marks 4 1                for these mark bits, this many winning lines follow
//   2 1, 3 1, 2 2            one line, whole from the start
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/search/line_search.hpp"

namespace qx::content {

using Line = std::vector<Cell>;

struct LevelLines {
    int level = 0;         // the level's number, under which the progress marks are kept
    unsigned heeded = 0;   // the MarkBit bits its pieces heed
    std::map<unsigned, std::vector<Line>> lines;  // by the heeded bits that are set
    bool operator==(const LevelLines&) const = default;
};

using LinesBook = std::map<std::string, LevelLines>;

// The book's file in a content folder (only the web page's content has one).
inline constexpr const char* kLinesBookFile = "winning_lines.txt";

// The first move after `from` of a line that begins with `from`, lowest in the board's
// order; none when `from` begins no line.
std::optional<Cell> NextWinningMove(const std::vector<Line>& lines, const std::vector<Cell>& from);

// The lines of `level` that hold for `marks`; none when the book does not say.
const std::vector<Line>* LinesFor(const LevelLines& level, const ProgressMarks& marks);

// Searches every line of the level in `file` once for each setting of the marks it
// heeds. Throws ContentError when it cannot be read or played; a search is never cut.
LevelLines BakeLines(const std::filesystem::path& file, std::shared_ptr<const GameContent> content);

std::string WriteLinesBook(const LinesBook& book);
// Throws ContentError naming the line that is not in the text form.
LinesBook ReadLinesBook(const std::string& text, const std::string& source);

}  // namespace qx::content
