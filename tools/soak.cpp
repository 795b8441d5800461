// Plays random moves on every level for a while and checks that undo always puts the board
// back exactly:
//   soak [--seconds S | --moves N] [--seed N] [--level SCENE]...
//   soak --level SCENE --replay "build 1 1; undo; ..." [--log]
// Each round opens a level (all of content/levels in turn, in an order drawn from the
// seed) in a fresh game, as a development run, and plays up to 40 moves through the real
// belt, button and pointer (the script commands of --script): a tower dropped on a tile
// where it may stand, a drop on a random cell (mostly refused), an undo tap, or a hold of
// the restart button. After every move the board's one text form is compared with what it
// must be: after an undo, the board before the undone move; after holding undo, the
// board at the start; after a refused drop or a refused undo, the board as it was. A win
// ends the round. The first difference stops the soak with status 1, naming the seed, the
// level and the moves that led there (which --replay plays again with the same checks);
// otherwise it prints how many moves it played.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "board/board_text.hpp"
#include "board/tile.hpp"
#include "board/tileset.hpp"
#include "content/formats/level_file.hpp"
#include "content/game_setup.hpp"
#include "content/scenes/level_builder.hpp"
#include "engine/debug.hpp"
#include "engine/script/script_runner.hpp"
#include "engine/world.hpp"
#include "flow/class_wide_state.hpp"
#include "flow/game_manager.hpp"
#include "progress/save_control.hpp"
#include "scenes/warp_switch.hpp"

namespace {

constexpr int kMovesPerRound = 40;
constexpr double kSettleSeconds = 2;  // for what a move sets off to come to rest

struct Options {
    double seconds = 0;
    long moves = 0;
    unsigned long seed = 1;
    std::vector<std::string> levels;
    std::vector<std::string> replay;  // the moves of one round, instead of random ones
    bool log = false;
};

// One game with one level open.
class Game {
public:
    explicit Game(const std::string& scene) : scene_(scene) {
        qx::ResetClassWideState();
        world_.app().set_editor(true);
        qx::register_game(world_, setup_);
        qx::register_script_commands(script_);
        // With every strawberry and hidden character found, a level plays alike whatever
        // the progress (as in the undo check).
        if (qx::SaveControl* store = qx::SaveControl::instance) {
            for (int s : store->StrawberriesLevels) qx::SaveControl::strawberryGot[static_cast<size_t>(s)] = 1;
            for (int e : store->easterLevels) qx::SaveControl::easterGot[static_cast<size_t>(e)] = 1;
        }
        opened_ = world_.scenes().load_now(world_, scene);
        if (opened_) world_.step(engine::World::kHeadlessFrame);
    }

    bool opened() const { return opened_; }
    qx::GameManager& gm() { return *qx::GameManager::instance; }
    qx::Tileset* board() { return gm().tileset.get(); }
    // The round is over: the level won, or left for another scene, or about to be; or a
    // warp switch has opened its portal, which stays open through undos, as its rules say.
    bool over() {
        if (gm().levelsWonThisRun > 0 || world_.scenes().active_scene() != scene_ || qx::game_busy(world_)) return true;
        for (const qx::WarpSwitch* s : world_.find_objects_of_type<qx::WarpSwitch>(true)) {
            if (s->activated) return true;
        }
        return false;
    }

    // Runs one script command to its end; false with the script's error when it failed.
    bool run(const std::string& command, std::string& error) {
        if (!script_.load_text(command, "soak", error)) return false;
        for (int f = 0; f < 60 * 120 && !script_.finished(); ++f) {
            if (!script_.before_frame(world_)) {
                error = script_.error();
                return false;
            }
            world_.step(engine::World::kHeadlessFrame);
        }
        if (!script_.finished()) error = command + " did not end";
        return script_.finished();
    }

    // The board once what the last move set off has come to rest.
    std::string settled() {
        std::string ignored;
        run("wait-turn", ignored);
        for (int f = 0; f < static_cast<int>(kSettleSeconds * 60); ++f) world_.step(engine::World::kHeadlessFrame);
        qx::Tileset* b = board();
        return b ? qx::BoardState(*b) : std::string();
    }

    // Cells where the offered tower may stand: active, buildable tiles.
    std::vector<qx::content::Cell> free_cells() {
        std::vector<qx::content::Cell> out;
        qx::Tileset* b = board();
        if (!b) return out;
        for (int x = 0; x < qx::Tileset::MAP_WIDTH; ++x) {
            for (int y = 0; y < qx::Tileset::MAP_HEIGHT; ++y) {
                qx::Tile* t = b->GetTileAt(x, y, false);
                if (t && t->game_object().active_in_hierarchy() && t->CanBuild()) out.push_back({x, y});
            }
        }
        return out;
    }

private:
    engine::World world_;
    qx::GameSetup setup_;
    engine::ScriptRunner script_;
    std::string scene_;
    bool opened_ = false;
};

struct Soak {
    Options options;
    std::mt19937_64 random;
    long moves = 0, undos = 0, rounds = 0;

    long pick(long n) { return static_cast<long>(random() % static_cast<unsigned long>(n)); }

    // Plays one round on `scene`; false at the first board that is not what it must be.
    bool round(const std::string& scene, const std::function<bool()>& out_of_time) {
        Game game(scene);
        if (!game.opened()) {
            std::fprintf(stderr, "soak: %s does not open\n", scene.c_str());
            return false;
        }
        ++rounds;
        // The board at each turn still to undo: [0] the start, [t] after the t-th move.
        std::vector<std::string> turns{game.settled()};
        std::string played;  // the moves of this round, for the report
        const int limit = options.replay.empty() ? kMovesPerRound : static_cast<int>(options.replay.size());
        for (int m = 0; m < limit && !game.over() && !out_of_time(); ++m) {
            const int turn = game.gm().turnId;
            const std::vector<qx::content::Cell> cells = game.free_cells();
            const long roll = pick(100);
            std::string command;
            if (!options.replay.empty()) {
                if (static_cast<size_t>(m) >= options.replay.size()) break;
                command = options.replay[static_cast<size_t>(m)];
            } else if (roll < 45 && !cells.empty()) {
                const qx::content::Cell c = cells[static_cast<size_t>(pick(static_cast<long>(cells.size())))];
                command = "build " + std::to_string(c.x) + " " + std::to_string(c.y);
            } else if (roll < 60) {
                command = "build " + std::to_string(pick(qx::Tileset::MAP_WIDTH)) + " " +
                          std::to_string(pick(qx::Tileset::MAP_HEIGHT));
            } else if (roll < 92) {
                command = "undo";
            } else {
                command = "undo-all";
            }
            played += (played.empty() ? "" : "; ") + command;
            if (options.log) std::fprintf(stderr, "== %s (turn %d)\n", command.c_str(), turn);
            // A drop the game refuses, or no tower left to take, ends the command with a
            // failure and must change nothing.
            std::string error;
            game.run(command, error);
            const std::string after = game.settled();
            ++moves;
            if (game.over()) break;
            const int now = game.gm().turnId;
            if (now < 0 || now > turn + 1 || static_cast<size_t>(now) >= turns.size() + (now > turn ? 1 : 0)) {
                return fail(scene, played, "the turn went from " + std::to_string(turn) + " to " + std::to_string(now));
            }
            if (now == turn + 1) {
                turns.push_back(after);
                continue;
            }
            if (now < turn) ++undos;
            // An undo takes back a turn, a hold every turn; a refused move changes nothing.
            turns.resize(static_cast<size_t>(now) + 1);
            if (const std::string d = qx::FirstDifference(turns.back(), after); !d.empty()) return fail(scene, played, d);
        }
        return true;
    }

    bool fail(const std::string& scene, const std::string& played, const std::string& what) {
        std::fprintf(stderr, "soak: seed %lu, %s, after %s:\n  %s\n", options.seed, scene.c_str(), played.c_str(),
                     what.c_str());
        return false;
    }
};

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--log") {
            o.log = true;
            continue;
        }
        if (i + 1 >= argc) return false;
        const std::string v = argv[++i];
        char* end = nullptr;
        if (a == "--seconds") {
            o.seconds = std::strtod(v.c_str(), &end);
            if (!(o.seconds > 0)) return false;
        } else if (a == "--moves") {
            o.moves = std::strtol(v.c_str(), &end, 10);
            if (o.moves < 1) return false;
        } else if (a == "--seed") {
            o.seed = std::strtoul(v.c_str(), &end, 10);
        } else if (a == "--level") {
            o.levels.push_back(v);
        } else if (a == "--replay") {
            std::istringstream moves(v);
            for (std::string m; std::getline(moves, m, ';');) {
                const size_t first = m.find_first_not_of(' ');
                if (first != std::string::npos) o.replay.push_back(m.substr(first));
            }
        } else {
            return false;
        }
        if (end && *end) return false;
    }
    if (!o.replay.empty()) return o.levels.size() == 1;
    return o.seconds > 0 || o.moves > 0;
}

}  // namespace

int main(int argc, char** argv) {
    Soak soak;
    if (!parse(argc, argv, soak.options)) {
        std::fprintf(stderr, "usage: soak (--seconds S | --moves N) [--seed N] [--level SCENE]...\n"
                             "       soak --level SCENE --replay \"MOVE; MOVE; ...\"\n");
        return 2;
    }
    // The game's log lines only slow a soak down, unless asked for.
    engine::Debug::set_development(soak.options.log);
    if (soak.options.log) {
        engine::Debug::add_sink([](const engine::LogLine& l) { std::fprintf(stderr, "%s\n", l.message.c_str()); });
    }
    soak.random.seed(soak.options.seed);
    std::vector<std::string> levels = soak.options.levels;
    if (levels.empty()) {
        for (const auto& f : qx::content::level_files(std::filesystem::path(QUORLEX_CONTENT_DIR) / "levels")) {
            levels.push_back(f.stem().string());
        }
    }
    const auto start = std::chrono::steady_clock::now();
    if (!soak.options.replay.empty()) {
        if (!soak.round(levels.front(), [] { return false; })) return 1;
        std::printf("soak: %ld moves replayed on %s, every board as it must be\n", soak.moves, levels.front().c_str());
        return 0;
    }
    const auto out_of_time = [&] {
        if (soak.options.moves > 0) return soak.moves >= soak.options.moves;
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= soak.options.seconds;
    };
    while (!out_of_time()) {
        std::shuffle(levels.begin(), levels.end(), soak.random);
        for (const std::string& scene : levels) {
            if (out_of_time()) break;
            if (!soak.round(scene, out_of_time)) return 1;
        }
    }
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("soak: seed %lu: %ld moves (%ld undone) in %ld rounds, %.0f s, every board as it must be\n",
                soak.options.seed, soak.moves, soak.undos, soak.rounds, took);
    return 0;
}
