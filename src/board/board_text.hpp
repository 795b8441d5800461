// The board as text: the one form in which the game's log, its tests and its tools show
// and compare a board. Reading a board this way changes nothing on it.
//
// A cell is written as in a level file's board (docs/level-format.md): the codes of
// what stands on it, joined by '+', in the tile's child order, its kind first; the level
// file reader takes its codes from here too.
#pragma once

#include <string>
#include <string_view>

namespace qx {

class Tileset;

namespace cell_code {
inline constexpr std::string_view nothing = ".";
inline constexpr std::string_view hole = "_";  // the tile is there but inactive
inline constexpr std::string_view energy = "E";
inline constexpr std::string_view water = "W";
inline constexpr std::string_view rock = "R";
inline constexpr std::string_view toggleRaised = "T";
inline constexpr std::string_view toggleLowered = "L";
inline constexpr std::string_view crystalRock = "X";
inline constexpr std::string_view creep = "C";
inline constexpr std::string_view strawberry = "S";
inline constexpr std::string_view hidden = "?";
inline constexpr std::string_view pyramidSwitch = "P";
inline constexpr char joiner = '+';
}  // namespace cell_code

// Each cell's kind by its tile's power level, E, W or '.', row 3 first and rows joined by
// '/': "...../E..../...EE/EEEEE".
std::string KindMap(const Tileset& board);

// The board in the level file's notation, one line per row, row 3 first, cells padded to
// columns: a field and what covers it ("E+R"), a named piece by its object's name (a
// house "mill", a worm's head "w" and its segments "w1", "w2", a tower built in play by
// its kind's object name), "_" for a hole. Pieces taken off the board by a bomb or by
// creep are not shown.
std::string BoardPicture(const Tileset& board);

// The board as a designer pastes it into a level file: BoardPicture as the file's
// `board` string, then, as comment lines, what the notation leaves out: each house's
// needs and arrivals, each worm's cells from the head to the tail and the way its head
// tries first, and the cells of the rocks and of the creep.
std::string LevelText(const Tileset& board);

// Everything an undo must put back, one line per cell ("cell 2 3: ..."), row 3 first:
// the tile object standing there, where it is drawn, its kind and power level, its bomb
// count and wind history, and each object on it with its tag, whether it is shown, where it
// is drawn, and what it holds (a house's arrivals and markers, a tower's kind, a worm
// part's place and direction, rocks raised or lowered). Positions are rounded to 0.01.
std::string BoardState(const Tileset& board);

// The first line in which two board texts differ, as "expected LINE\n  but found LINE";
// empty when they are the same.
std::string FirstDifference(const std::string& want, const std::string& got);

}  // namespace qx
