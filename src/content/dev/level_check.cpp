/*
 * Loads the game content once, then runs each file through CheckOne, which plays the recorded
 * solution, searches the level and turns the result into one line and a pass or fail. A
 * ContentError in the shared content ends the whole run, while one in a level fails only that
 * file.
 */
#include "content/dev/level_check.hpp"

#include <cstdio>
#include <ostream>

#include "content/formats/content_folder.hpp"
#include "content/formats/toml_reading.hpp"
#include "content/scenes/level_builder.hpp"
#include "content/search/line_search.hpp"

namespace qx::content {

namespace {

std::string Figures(const SearchTally& t) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "games %ld, wins %ld, random %.3f%s", t.games, t.wins, t.random,
                  t.cut ? " (search cut short)" : "");
    return buf;
}

// The verdict on one file, and whether it passes.
bool CheckOne(const std::string& file, const std::shared_ptr<const GameContent>& content, std::string& line) {
    try {
        const LevelPlayer player(file, content);
        const std::vector<Cell> solution = player.solution();
        const Position p = player.play(solution);
        // The search runs before the verdicts, so that a level with a missing or failing solution
        // still gets its figures.
        const std::string figures = Figures(SearchLines(player, {}, {}));
        const std::string of = " of " + std::to_string(solution.size());
        if (solution.empty()) {
            line = "no recorded solution; " + figures;
            return false;
        }
        // Move indices count from zero and a negative one means no refusal: refusedAt 2 in a
        // solution of 5 is reported as "move 3 of 5".
        if (p.refusedAt >= 0) {
            line = "move " + std::to_string(p.refusedAt + 1) + of + " is not legal; " + figures;
            return false;
        }
        if (!p.won) {
            line = "not won after " + std::to_string(solution.size()) + " turns; " + figures;
            return false;
        }
        // wonAfter is also an index, so 4 means five turns. With six moves recorded, that is a win
        // before the last move and the file fails.
        const size_t turns = static_cast<size_t>(p.wonAfter + 1);
        if (turns < solution.size()) {
            line = "won after move " + std::to_string(turns) + of + ", before its last move; " + figures;
            return false;
        }
        line = "won in " + std::to_string(turns) + " turns; " + figures;
        return true;
    } catch (const ContentError& e) {
        line = e.what();
        return false;
    }
}

}  // namespace

bool CheckLevels(const std::vector<std::string>& files, std::ostream& out) {
    std::shared_ptr<const GameContent> content;
    try {
        content = GameContent::load(ContentFolder());
    } catch (const ContentError& e) {
        out << e.what() << "\n";
        return false;
    }
    bool all = true;
    for (const std::string& f : files) {
        std::string line;
        // Called on its own line, not inside the &&, so that a failed file does not keep the later
        // ones from being checked.
        const bool ok = CheckOne(f, content, line);
        out << f << ": " << line << std::endl;
        all = all && ok;
    }
    return all;
}

}  // namespace qx::content
