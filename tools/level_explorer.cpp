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
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "board/board_text.hpp"
#include "board/tile.hpp"
#include "board/tileset.hpp"
#include "content/formats/level_data.hpp"
#include "content/formats/level_file.hpp"
#include "content/formats/toml_reading.hpp"
#include "content/scenes/level_builder.hpp"
#include "engine/debug.hpp"
#include "engine/game_object.hpp"
#include "engine/world.hpp"
#include "flow/class_wide_state.hpp"
#include "flow/game_manager.hpp"
#include "flow/lvl_settings.hpp"
#include "pieces/tower_script.hpp"

namespace {

using qx::content::Cell;

struct Position {
    bool loaded = false;
    bool won = false;        // every house supplied after the last move
    int wonAfter = -1;       // the move after which every house was first supplied
    int refusedAt = -1;      // the first move that was not legal
    std::vector<Cell> legal; // legal tiles for the next tower; empty when none is left
};

class Explorer {
public:
    Explorer(std::filesystem::path file, std::shared_ptr<const qx::content::GameContent> content)
        : file_(std::move(file)), content_(std::move(content)), data_(qx::content::LevelFile::load(file_.string())) {
        for (int k : data_.settings.towerPrefab) {
            if (k != -1) sequence_.push_back(k);
        }
        towers_ = data_.settings.loopTowers ? 20 : static_cast<int>(sequence_.size());
    }

    const qx::content::LevelData& data() const { return data_; }

    bool show = false;  // draw the board at the start and after every move
    int settle = 30;     // frames between the end of a turn and the next drop

    // Plays `moves` from the start in a fresh world.
    Position play(const std::vector<Cell>& moves) {
        Position out;
        qx::ResetClassWideState();

        engine::World world;
        engine::GameObject& o = world.create_object("GameManager");
        auto& gm = o.add_component<qx::GameManager>();
        content_->templates.install(gm);
        qx::content::register_level_scene(world, "Level", file_, content_);
        if (!world.scenes().load_now(world, "Level")) {
            std::printf("  cannot load: %s\n", world.scenes().last_error().c_str());
            return out;
        }
        out.loaded = true;
        engine::GameObject* b = world.find_with_tag("Tileset");
        qx::Tileset* board = b ? b->get_component<qx::Tileset>() : nullptr;
        engine::GameObject* m = world.find_with_tag("LVLmanager");
        qx::LVLsettings* settings = m ? m->get_component<qx::LVLsettings>() : nullptr;
        gm.tileset = board;
        gm.lvlmanagerRef = settings;
        if (settings) gm.currentLvl = settings->level;
        qx::GameManager::towersContainer = world.find_with_tag("TowersContainer");
        step(world, 12);
        if (show) picture(*board, "start");

        auto spawn = [&](int kind) -> engine::GameObject& {
            return world.instantiate(*content_->templates.towers[static_cast<size_t>(kind)], {0, 0, 0}, 0,
                                     qx::GameManager::towersContainer.get());
        };
        auto legal = [&](engine::GameObject& tower, qx::Tile& t) {
            if (!t.game_object().active_in_hierarchy() || !t.CanBuild()) return false;
            std::vector<engine::GameObject*> rocks;
            board->WillPowerRocks(rocks, t, *tower.get_component<qx::TowerScript>());
            return rocks.empty();
        };
        for (size_t i = 0; i < moves.size(); ++i) {
            const int kind = sequence_[i % sequence_.size()];
            qx::Tile* t = board->GetTileAt(moves[i].x, moves[i].y, false);
            engine::GameObject& tower = spawn(kind);
            if (!t || !legal(tower, *t)) {
                out.refusedAt = static_cast<int>(i);
                return out;
            }
            gm.TowerBuild(nullptr, tower, *t);
            for (int f = 0; f < 900 && gm.TurnInProgress(); ++f) step(world, 1);
            step(world, settle);
            if (out.wonAfter < 0 && all_supplied(world)) out.wonAfter = static_cast<int>(i);
            if (show) picture(*board, "after build " + std::to_string(moves[i].x) + " " + std::to_string(moves[i].y));
        }
        out.won = out.wonAfter >= 0;
        if (!out.won && static_cast<int>(moves.size()) < towers_) {
            engine::GameObject& tower = spawn(sequence_[moves.size() % sequence_.size()]);
            for (int x = 0; x < qx::Tileset::MAP_WIDTH; ++x) {
                for (int y = 0; y < qx::Tileset::MAP_HEIGHT; ++y) {
                    qx::Tile* t = board->GetTileAt(x, y, false);
                    if (t && legal(tower, *t)) out.legal.push_back({x, y});
                }
            }
        }
        return out;
    }

    struct Tally {
        long games = 0, wins = 0, nodes = 0;
        double random = 0;
        bool cut = false;
        std::vector<std::vector<Cell>> lines;
        std::vector<std::pair<Cell, long>> openings;  // wins under each first move
    };

    void search(std::vector<Cell>& moves, double chance, Tally& tally, size_t maxLines, long maxNodes) {
        if (tally.nodes >= maxNodes) {
            tally.cut = true;
            return;
        }
        ++tally.nodes;
        const Position p = play(moves);
        if (p.won || p.legal.empty()) {
            ++tally.games;
            if (p.won) {
                ++tally.wins;
                if (!moves.empty()) {
                    auto& o = tally.openings;
                    if (o.empty() || !(o.back().first == moves.front())) o.push_back({moves.front(), 0});
                    ++o.back().second;
                }
                tally.random += chance;
                if (tally.lines.size() < maxLines) tally.lines.push_back(moves);
            }
            return;
        }
        for (const Cell& c : p.legal) {
            moves.push_back(c);
            search(moves, chance / static_cast<double>(p.legal.size()), tally, maxLines, maxNodes);
            moves.pop_back();
        }
    }

private:
    static void picture(qx::Tileset& board, const std::string& title) {
        std::printf("  %s\n", title.c_str());
        std::string rows = qx::BoardPicture(board);
        for (size_t at = 0, end; (end = rows.find('\n', at)) != std::string::npos; at = end + 1) {
            std::printf("    %s\n", rows.substr(at, end - at).c_str());
        }
    }

    static void step(engine::World& world, int n) {
        for (int i = 0; i < n; ++i) world.step(engine::World::kHeadlessFrame);
    }
    static bool all_supplied(engine::World& world) {
        std::vector<engine::Ref<engine::GameObject>> houses;
        for (engine::GameObject* h : world.find_all_with_tag("House")) houses.emplace_back(h);
        return qx::GameManager::AllHousesSupplied(houses);
    }

    std::filesystem::path file_;
    std::shared_ptr<const qx::content::GameContent> content_;
    qx::content::LevelData data_;
    std::vector<int> sequence_;
    int towers_ = 0;
};

std::string Line(const std::vector<Cell>& moves) {
    std::string s;
    for (const Cell& c : moves) s += (s.empty() ? "" : ", ") + std::to_string(c.x) + " " + std::to_string(c.y);
    return s;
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
            std::fprintf(stderr, "usage: level_explorer [--lines N] [--nodes N] FILE...\n");
            return 2;
        } else {
            files.emplace_back(a);
        }
    }
    if (files.empty()) {
        std::fprintf(stderr, "usage: level_explorer [--lines N] [--nodes N] FILE...\n");
        return 2;
    }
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
            Explorer ex(f, content);
            if (showing) {
                // Only the pictures of the given moves.
                ex.show = true;
                const Position p = ex.play(shown);
                std::printf("  %s\n", p.refusedAt >= 0 ? "a move is not legal"
                                       : p.won        ? ("won after move " + std::to_string(p.wonAfter + 1)).c_str()
                                                      : "not won");
                continue;
            }
            std::vector<Cell> solution;
            for (const auto& s : ex.data().solution) solution.push_back(s.cell);
            const Position p = ex.play(solution);
            if (p.refusedAt >= 0) {
                std::printf("  solution: move %d is not legal\n", p.refusedAt + 1);
                ++failures;
            } else if (!p.won) {
                std::printf("  solution: does not win\n");
                ++failures;
            } else {
                std::printf("  solution: wins after move %d of %zu\n", p.wonAfter + 1, solution.size());
            }
            Explorer::Tally t;
            std::vector<Cell> moves;
            ex.search(moves, 1.0, t, lines, nodes);
            const Position start = ex.play({});
            std::printf("  games %ld, wins %ld, random %.3f, openings %zu of %zu%s\n", t.games, t.wins, t.random,
                        t.openings.size(), start.legal.size(), t.cut ? " (search cut short)" : "");
            for (const auto& [c, w] : t.openings) std::printf("    opening %d %d: %ld wins\n", c.x, c.y, w);
            for (const auto& l : t.lines) std::printf("    win: %s\n", Line(l).c_str());
        } catch (const qx::content::ContentError& e) {
            std::printf("  %s\n", e.what());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
