// `quorlex --check-level FILE...`: what a designer runs before adding a level. Each file
// is read, its recorded solution played with the game's rules, and every line of play
// searched; one line per file says whether the solution wins, after how many moves, and
// the level's figures (games, wins, the chance of a random win). A file fails when it
// cannot be read, a move of its solution is not legal, or the solution does not win on
// its last move.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace qx::content {

bool CheckLevels(const std::vector<std::string>& files, std::ostream& out);

}  // namespace qx::content
