// Lines of play through a level, tried with the game's own rules: each position is
// reached by playing its moves from the level's start in a fresh world (the board, its
// pieces and the scene controller, without the interface), as a player who drops each
// tower on a legal tile half a second after the turn before it has ended. A legal tile is
// one the tower can be built on whose pattern, followed through mines, reaches no enemy
// crystal; a warp entry is never part of a line, since building there leaves the level.
// A tower with a preset tile (autoMoveTargets) has that tile as its only move.
//
// The hint, the level explorer (tools/) and `quorlex --check-level` all search here.
// A world is built and played on the calling thread; the game's class-wide state is per
// thread, so a search may run on a worker thread beside the game.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/formats/level_data.hpp"

namespace qx {
class Tileset;
}

namespace qx::content {

struct GameContent;

// What the player's progress changes on a level's board, copied from the game so that a
// search plays the board the player sees: collected strawberries are gone, found hidden
// characters are lit, revealed warp switches stand.
struct ProgressMarks {
    std::vector<int> strawberryGot, warpGot, easterGot;
    bool warpSwitchesUnlocked = false;
    bool opulix = true;

    // The marks of the game on the calling thread.
    static ProgressMarks OfThisThread();
};

// The marks that can change a level's board, as bits: its strawberry collected, its hidden
// character found, the warp switches revealed, its warp zone done. Each level heeds only
// the bits of the pieces it has; a search's lines hold for one setting of those.
enum MarkBit : unsigned { kStrawberryGot = 1, kEasterGot = 2, kWarpSwitchesShown = 4, kWarpGot = 8 };
// The bits the pieces of `level` heed.
unsigned MarksHeeded(const LevelData& level);
// The bits `marks` set for the level numbered `level`.
unsigned MarkBits(const ProgressMarks& marks, int level);
// Marks that set exactly `bits` for the level numbered `level` (and nothing elsewhere).
ProgressMarks MarksOfBits(unsigned bits, int level);

// Where a line of moves leads.
struct Position {
    bool won = false;         // every house supplied after the last move
    int wonAfter = -1;        // the move after which every house was first supplied
    int refusedAt = -1;       // the first move that was not legal
    std::vector<Cell> legal;  // legal tiles for the next tower; empty when none is left
};

class LevelPlayer {
public:
    // Reads the level file; throws ContentError when it cannot be read or checked.
    LevelPlayer(std::filesystem::path file, std::shared_ptr<const GameContent> content, ProgressMarks marks = {});

    const LevelData& data() const { return *data_; }
    // How many towers a line can place: the level's sequence, or 20 when it loops.
    int towers() const { return towers_; }
    // The recorded solution's moves.
    std::vector<Cell> solution() const;

    // Called with the board at the start and after every move, and what led there.
    using Show = std::function<void(const Tileset& board, const std::string& title)>;
    // Plays `moves` from the start in a fresh world. Throws ContentError when the level
    // cannot be built.
    Position play(const std::vector<Cell>& moves, const Show& show = {}) const;

private:
    std::filesystem::path file_;
    std::shared_ptr<const GameContent> content_;
    std::shared_ptr<const LevelData> data_;
    ProgressMarks marks_;
    std::vector<int> sequence_;
    int towers_ = 0;
};

struct SearchLimits {
    long maxNodes = 20000;                 // positions played at most (in FindWinningMove, under each first move)
    size_t maxLines = 0;                   // winning lines kept
    bool stopAtFirstWin = false;
    std::function<bool()> stop;            // when it says so, the search gives up
    int threads = 1;                       // FindWinningMove: threads that search first moves side by side
};

// What a search over every line from a position found. `games` counts the lines that
// end, by a win or by running out of towers or tiles.
struct SearchTally {
    long games = 0, wins = 0, nodes = 0;
    double random = 0;   // the chance that legal drops at random win
    bool cut = false;    // stopped at maxNodes
    bool stopped = false;  // given up when asked to
    std::vector<std::vector<Cell>> lines;            // winning lines, whole from the start
    std::vector<std::pair<Cell, long>> openings;     // wins under each first move after `from`
};

// Tries every line that goes on from the position after `from`.
SearchTally SearchLines(const LevelPlayer& player, const std::vector<Cell>& from, const SearchLimits& limits);

// The first move of a winning line from the position after `from`: the hint. The answer
// is the first legal move (in the board's order, column by column) from which a line
// still wins, whatever the number of threads; `nodes` counts the positions a search on
// one thread plays to find it.
struct WinningMove {
    std::optional<Cell> move;  // none: no line from here wins (or the search was cut)
    bool cut = false;
    bool stopped = false;
    long nodes = 0;
};
WinningMove FindWinningMove(const LevelPlayer& player, const std::vector<Cell>& from, SearchLimits limits);

// "2 1, 3 1, 2 2".
std::string LineText(const std::vector<Cell>& moves);

}  // namespace qx::content
