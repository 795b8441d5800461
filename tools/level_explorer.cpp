// Plays a level file with the real board code, to see how a level behaves while it is
// being written:
//   level_explorer [--lines N] [--nodes N] FILE...
//   level_explorer --show "X Y, X Y, ..." FILE...
// A player drops each tower half a second after the turn before it has ended.
// For each file it replays the recorded solution (the turn on which every house is
// supplied, or where it goes wrong), then tries every sequence of legal moves (a free
// tile with a resource whose pattern reaches no enemy crystal) and prints:
//   games     how many different move sequences end, by a win or by running out of
//             towers or tiles;
//   wins      how many of them win;
//   random    the chance that a player who drops each tower on a legal tile at random
//             wins;
//   openings  the first moves from which a win is still possible, of all first moves;
// and the first N winning sequences. With --show it plays the given moves and draws the
// board after each one. Every position is reached by replaying its moves
// in a fresh world, so the search stops after --nodes positions (default 20000).
// The search is the game's own (content/search), which the hint and --check-level share.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "board/board_text.hpp"
#include "content/formats/toml_reading.hpp"
#include "content/scenes/level_builder.hpp"
#include "content/search/line_search.hpp"
#include "engine/debug.hpp"

namespace {

using qx::content::Cell;

void Picture(const qx::Tileset& board, const std::string& title) {
    std::printf("  %s\n", title.c_str());
    std::string rows = qx::BoardPicture(board);
    for (size_t at = 0, end; (end = rows.find('\n', at)) != std::string::npos; at = end + 1) {
        std::printf("    %s\n", rows.substr(at, end - at).c_str());
    }
}

int Usage() {
    std::fprintf(stderr, "usage: level_explorer [--lines N] [--nodes N] FILE...\n"
                         "       level_explorer --show \"X Y, X Y, ...\" FILE...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    size_t lines = 5;
    long nodes = 20000;
    std::vector<std::filesystem::path> files;
    std::vector<Cell> shown;
    bool showing = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--show" && i + 1 < argc) {
            showing = true;
            int x = 0, y = 0, n = 0;
            for (const char* p = argv[++i]; std::sscanf(p, " %d %d%n", &x, &y, &n) == 2; p += n) {
                shown.push_back({x, y});
                while (p[n] == ',' || p[n] == ' ') ++n;
            }
        } else if ((a == "--lines" || a == "--nodes") && i + 1 < argc) {
            const long v = std::strtol(argv[++i], nullptr, 10);
            if (a == "--lines") lines = static_cast<size_t>(v < 0 ? 0 : v);
            else nodes = v < 1 ? 1 : v;
        } else if (!a.empty() && a[0] == '-') {
            return Usage();
        } else {
            files.emplace_back(a);
        }
    }
    if (files.empty()) return Usage();
    engine::Debug::set_development(false);
    std::shared_ptr<const qx::content::GameContent> content;
    try {
        content = qx::content::GameContent::load(QUORLEX_CONTENT_DIR);
    } catch (const qx::content::ContentError& e) {
        std::fprintf(stderr, "level_explorer: %s\n", e.what());
        return 1;
    }
    int failures = 0;
    for (const auto& f : files) {
        std::printf("%s\n", f.string().c_str());
        try {
            const qx::content::LevelPlayer player(f, content);
            if (showing) {
                // Only the pictures of the given moves.
                const qx::content::Position p = player.play(shown, Picture);
                std::printf("  %s\n", p.refusedAt >= 0 ? "a move is not legal"
                                       : p.won        ? ("won after move " + std::to_string(p.wonAfter + 1)).c_str()
                                                      : "not won");
                continue;
            }
            const std::vector<Cell> solution = player.solution();
            const qx::content::Position p = player.play(solution);
            if (p.refusedAt >= 0) {
                std::printf("  solution: move %d is not legal\n", p.refusedAt + 1);
                ++failures;
            } else if (!p.won) {
                std::printf("  solution: does not win\n");
                ++failures;
            } else {
                std::printf("  solution: wins after move %d of %zu\n", p.wonAfter + 1, solution.size());
            }
            qx::content::SearchLimits limits;
            limits.maxNodes = nodes;
            limits.maxLines = lines;
            const qx::content::SearchTally t = qx::content::SearchLines(player, {}, limits);
            const qx::content::Position start = player.play({});
            std::printf("  games %ld, wins %ld, random %.3f, openings %zu of %zu%s\n", t.games, t.wins, t.random,
                        t.openings.size(), start.legal.size(), t.cut ? " (search cut short)" : "");
            for (const auto& [c, w] : t.openings) std::printf("    opening %d %d: %ld wins\n", c.x, c.y, w);
            for (const auto& l : t.lines) std::printf("    win: %s\n", qx::content::LineText(l).c_str());
        } catch (const qx::content::ContentError& e) {
            std::printf("  %s\n", e.what());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
