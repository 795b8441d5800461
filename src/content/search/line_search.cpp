/*
 * Finds winning lines by playing the real game without a screen. LevelPlayer::play builds a new
 * world for each list of moves, drops the towers one by one and reports a win, a refusal or the
 * legal tiles for the next tower. SearchLines walks the tree of those lists depth first and
 * tallies games and wins; FindWinningMove splits the first moves among threads and returns the
 * lowest one found to win. The game's class-wide state is set anew at the start of every play, so
 * positions do not depend on one another.
 */
#include "content/search/line_search.hpp"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

#include "board/tile.hpp"
#include "board/tileset.hpp"
#include "content/formats/level_file.hpp"
#include "content/formats/toml_reading.hpp"
#include "content/scenes/level_builder.hpp"
#include "engine/game_object.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/world.hpp"
#include "flow/class_wide_state.hpp"
#include "flow/game_manager.hpp"
#include "flow/lvl_settings.hpp"
#include "pieces/tower_script.hpp"
#include "progress/save_control.hpp"

namespace qx::content {

namespace {

// Frames the board takes to initialise and replace its starting fields; frames a turn
// may take at most; frames between the end of a turn and the next drop (half a second).
constexpr int kStartFrames = 12;
// With 30 frames to half a second, this is 15 seconds of game time, after which play goes on even
// if the turn has not ended.
constexpr int kTurnFrames = 900;
constexpr int kSettleFrames = 30;

void Step(engine::World& world, int n) {
    for (int i = 0; i < n; ++i) world.step(engine::World::kHeadlessFrame);
}

// Asks the game's own rule, so the search and the game agree on what a win is.
bool AllSupplied(engine::World& world) {
    std::vector<engine::Ref<engine::GameObject>> houses;
    for (engine::GameObject* h : world.find_all_with_tag("House")) houses.emplace_back(h);
    return GameManager::AllHousesSupplied(houses);
}

}  // namespace

ProgressMarks ProgressMarks::OfThisThread() {
    ProgressMarks m;
    m.strawberryGot = SaveControl::strawberryGot;
    m.warpGot = SaveControl::warpGot;
    m.easterGot = SaveControl::easterGot;
    // Without a SaveControl instance the switches count as not unlocked.
    m.warpSwitchesUnlocked = SaveControl::instance && SaveControl::instance->warpSwitchesUnlocked;
    m.opulix = GameManager::IS_OPULIX;
    return m;
}

// Tells which marks can change how this level plays, judged by its pieces, so that marks differing
// only in other bits need not be told apart. A level whose only such piece is a strawberry gives
// kStrawberryGot alone; a warp switch brings two bits.
unsigned MarksHeeded(const LevelData& level) {
    unsigned bits = 0;
    for (const auto& column : level.cells) {
        for (const CellContent& cell : column) {
            for (const Piece& p : cell.pieces) {
                if (p.type == PieceType::strawberry) bits |= kStrawberryGot;
                if (p.type == PieceType::hidden) bits |= kEasterGot;
                if (p.type == PieceType::warpSwitch) bits |= kWarpSwitchesShown | kWarpGot;
            }
        }
    }
    return bits;
}

unsigned MarkBits(const ProgressMarks& marks, int level) {
    const auto got = [level](const std::vector<int>& v) {
        // A level outside the list counts as not got: with three entries, level 3 is false, as is
        // any negative level.
        return level >= 0 && level < static_cast<int>(v.size()) && v[static_cast<size_t>(level)] > 0;
    };
    return (got(marks.strawberryGot) ? kStrawberryGot : 0u) | (got(marks.easterGot) ? kEasterGot : 0u) |
           (marks.warpSwitchesUnlocked ? kWarpSwitchesShown : 0u) | (got(marks.warpGot) ? kWarpGot : 0u);
}

// The reverse of MarkBits for levels from 0 up: level 4 gets lists of five entries with only the
// last one set from the bits. A negative level keeps just the warp switch bit. The opulix mark has
// no bit and stays at its default.
ProgressMarks MarksOfBits(unsigned bits, int level) {
    ProgressMarks m;
    const size_t n = static_cast<size_t>(std::max(0, level)) + 1;
    m.strawberryGot.assign(n, 0);
    m.easterGot.assign(n, 0);
    m.warpGot.assign(n, 0);
    if (level >= 0) {
        m.strawberryGot[n - 1] = (bits & kStrawberryGot) ? 1 : 0;
        m.easterGot[n - 1] = (bits & kEasterGot) ? 1 : 0;
        m.warpGot[n - 1] = (bits & kWarpGot) ? 1 : 0;
    }
    m.warpSwitchesUnlocked = (bits & kWarpSwitchesShown) != 0;
    return m;
}

LevelPlayer::LevelPlayer(std::filesystem::path file, std::shared_ptr<const GameContent> content, ProgressMarks marks)
    : file_(std::move(file)),
      content_(std::move(content)),
      data_(std::make_shared<const LevelData>(LevelFile::load(file_.string()))),
      marks_(std::move(marks)) {
    // The content is needed by every play, for the templates and the tower kinds, so its absence
    // is reported here once.
    if (!content_) throw ContentError(file_.string() + ": the tower kinds could not be read");
    for (int k : data_->settings.towerPrefab) {
        // An entry of -1 holds no tower and is left out, so later indexes count real towers only.
        if (k != -1) sequence_.push_back(k);
    }
    // A looping level is limited to 20 drops, which keeps the search finite; otherwise each tower
    // in the sequence falls once.
    towers_ = data_->settings.loopTowers ? 20 : static_cast<int>(sequence_.size());
}

std::vector<Cell> LevelPlayer::solution() const {
    std::vector<Cell> out;
    for (const auto& s : data_->solution) out.push_back(s.cell);
    return out;
}

// Replays the moves from the start of the level in a world that ends with the call. A move that
// cannot be made ends the play with refusedAt set to its index, leaving won and legal as they
// began. After the last move, legal is filled only if the level is not won and towers remain.
Position LevelPlayer::play(const std::vector<Cell>& moves, const Show& show) const {
    Position out;
    // The reset comes before the marks are written, so that nothing from an earlier play on this
    // thread remains and the marks set next stand.
    ResetClassWideState();
    SaveControl::strawberryGot = marks_.strawberryGot;
    SaveControl::warpGot = marks_.warpGot;
    SaveControl::easterGot = marks_.easterGot;
    GameManager::IS_OPULIX = marks_.opulix;

    engine::World world;
    // Nothing points at a search's world.
    world.events().enabled = false;
    if (marks_.warpSwitchesUnlocked) {
        // Warp switches stand only where the progress store says they have been revealed.
        engine::GameObject& o = world.create_object("SaveControl");
        auto& store = o.add_component<SaveControl>();
        store.loaded = true;
        store.warpSwitchesUnlocked = true;
        // Written a second time so that the level starts from these marks whatever the new
        // SaveControl did to the shared lists.
        SaveControl::strawberryGot = marks_.strawberryGot;
        SaveControl::warpGot = marks_.warpGot;
        SaveControl::easterGot = marks_.easterGot;
    }
    engine::GameObject& o = world.create_object("GameManager");
    auto& gm = o.add_component<GameManager>();
    content_->templates.install(gm);
    const std::string scene = file_.stem().string();
    world.scenes().register_scene(scene, [scene, data = data_, content = content_](engine::World& w) {
        build_level(w, scene, *data, *content);
    });
    if (!world.scenes().load_now(world, scene)) throw ContentError(world.scenes().last_error());
    engine::GameObject* b = world.find_with_tag("Tileset");
    Tileset* board = b ? b->get_component<Tileset>() : nullptr;
    if (!board) throw ContentError(file_.string() + ": the level has no board");
    engine::GameObject* m = world.find_with_tag("LVLmanager");
    LVLsettings* settings = m ? m->get_component<LVLsettings>() : nullptr;
    // The controller is joined to the board, the settings and the towers' container by hand before
    // the first frame is stepped. The settings may be missing, the board may not.
    gm.tileset = board;
    gm.lvlmanagerRef = settings;
    if (settings) gm.currentLvl = settings->level;
    GameManager::towersContainer = world.find_with_tag("TowersContainer");
    Step(world, kStartFrames);
    if (show) show(*board, "start");

    auto spawn = [&](int kind) -> engine::GameObject& {
        return world.instantiate(*content_->templates.towers[static_cast<size_t>(kind)], {0, 0, 0}, 0,
                                 GameManager::towersContainer.get());
    };
    // A tile is legal when it is active, can be built on, has no warp and WillPowerRocks names no
    // rocks for this tower. The last test needs a real tower, which is why one is spawned before
    // its tile is judged.
    auto legal = [&](engine::GameObject& tower, Tile& t) {
        if (!t.game_object().active_in_hierarchy() || !t.CanBuild() || t.HasWarp()) return false;
        std::vector<engine::GameObject*> rocks;
        board->WillPowerRocks(rocks, t, *tower.get_component<TowerScript>());
        return rocks.empty();
    };
    // A tower with a preset tile flies there by itself: that tile is its only move.
    auto preset = [&](size_t i) -> std::optional<Cell> {
        const auto& targets = data_->settings.autoMoveTargets;
        return i < targets.size() ? targets[i] : std::nullopt;
    };
    for (size_t i = 0; i < moves.size(); ++i) {
        if (sequence_.empty() || static_cast<int>(i) >= towers_ || (preset(i) && !(*preset(i) == moves[i]))) {
            out.refusedAt = static_cast<int>(i);
            return out;
        }
        // The sequence repeats: with three towers, the drop at index 7 is the tower at index 1.
        const int kind = sequence_[i % sequence_.size()];
        Tile* t = board->GetTileAt(moves[i].x, moves[i].y, false);
        engine::GameObject& tower = spawn(kind);
        if (!t || !legal(tower, *t)) {
            out.refusedAt = static_cast<int>(i);
            return out;
        }
        gm.TowerBuild(nullptr, tower, *t);
        // Steps one frame at a time so that a short turn ends early. The settling frames follow in
        // any case and come before the check for a win.
        for (int f = 0; f < kTurnFrames && gm.TurnInProgress(); ++f) Step(world, 1);
        Step(world, kSettleFrames);
        // Keeps the first win only, as an index: a win by the third move gives 2. Moves after it
        // are still played.
        if (out.wonAfter < 0 && AllSupplied(world)) out.wonAfter = static_cast<int>(i);
        if (show) show(*board, "after build " + std::to_string(moves[i].x) + " " + std::to_string(moves[i].y));
    }
    out.won = out.wonAfter >= 0;
    if (!out.won && !sequence_.empty() && static_cast<int>(moves.size()) < towers_) {
        // This tower is only held against the tiles and never built, so one is enough for the
        // whole board.
        engine::GameObject& tower = spawn(sequence_[moves.size() % sequence_.size()]);
        for (int x = 0; x < Tileset::MAP_WIDTH; ++x) {
            for (int y = 0; y < Tileset::MAP_HEIGHT; ++y) {
                Tile* t = board->GetTileAt(x, y, false);
                const std::optional<Cell> only = preset(moves.size());
                if (only && !(*only == Cell{x, y})) continue;
                // Tiles are gathered by x and then y, which fixes the order in which the search
                // tries them.
                if (t && legal(tower, *t)) out.legal.push_back({x, y});
            }
        }
    }
    return out;
}

namespace {

struct Search {
    const LevelPlayer& player;
    const SearchLimits& limits;
    size_t from;
    SearchTally tally;

    bool GiveUp() {
        // The flag stays set once raised, so the walk unwinds completely even if the callback
        // later says otherwise.
        if (limits.stop && limits.stop()) tally.stopped = true;
        return tally.stopped || tally.cut || (limits.stopAtFirstWin && tally.wins > 0);
    }

    // Plays the position, counts it if the game is over and otherwise goes one tower deeper for
    // each legal tile. The list of moves is shared by the whole walk, so each push is undone
    // before the next tile. The chance is that of reaching this position by picking legal tiles at
    // random.
    void Walk(std::vector<Cell>& moves, double chance) {
        if (GiveUp()) return;
        // Checked before playing, so a tree of exactly maxNodes positions is finished without
        // being marked as cut.
        if (tally.nodes >= limits.maxNodes) {
            tally.cut = true;  // a position is left unplayed
            return;
        }
        ++tally.nodes;
        const Position p = player.play(moves);
        if (p.refusedAt >= 0) return;  // only the starting position can be refused
        if (p.won || p.legal.empty()) {
            ++tally.games;
            if (!p.won) return;
            ++tally.wins;
            if (moves.size() > from) {
                auto& o = tally.openings;
                // Wins that share a first move come one after another in a depth-first walk, so
                // comparing with the last entry is enough. If the starting moves have already won
                // there is no next move to credit.
                if (o.empty() || !(o.back().first == moves[from])) o.push_back({moves[from], 0});
                ++o.back().second;
            }
            // Adds up to the odds that random play wins: a winning line through 4 legal tiles and
            // then 2 adds 1/8.
            tally.random += chance;
            // Past maxLines wins are still counted but their moves are not kept. A search for the
            // first win keeps its line whatever the limit.
            if (tally.lines.size() < limits.maxLines || limits.stopAtFirstWin) tally.lines.push_back(moves);
            return;
        }
        for (const Cell& c : p.legal) {
            moves.push_back(c);
            Walk(moves, chance / static_cast<double>(p.legal.size()));
            moves.pop_back();
            if (GiveUp()) return;
        }
    }
};

}  // namespace

SearchTally SearchLines(const LevelPlayer& player, const std::vector<Cell>& from, const SearchLimits& limits) {
    Search s{player, limits, from.size(), {}};
    std::vector<Cell> moves = from;
    s.Walk(moves, 1.0);
    return s.tally;
}

WinningMove FindWinningMove(const LevelPlayer& player, const std::vector<Cell>& from, SearchLimits limits) {
    limits.stopAtFirstWin = true;
    WinningMove out;
    const Position start = player.play(from);
    out.nodes = 1;
    if (start.refusedAt >= 0 || start.won || start.legal.empty()) return out;

    // Each first move is searched on its own, the lower ones first; once one of them wins,
    // the searches of the moves after it are given up, and those before it end on their own.
    const std::vector<Cell>& openings = start.legal;
    const size_t n = openings.size();
    std::vector<SearchTally> tallies(n);
    // next hands out the first moves in order; best is the lowest one known to win, and n means
    // none so far.
    std::atomic<size_t> next{0}, best{n};
    std::exception_ptr failure;
    std::mutex failureLock;
    const std::function<bool()> outerStop = limits.stop;
    auto work = [&] {
        for (size_t i; (i = next.fetch_add(1)) < n;) {
            // Indexes are handed out in rising order, so once one lies above the best, all later
            // ones do too.
            if (i > best.load()) break;
            SearchLimits own = limits;
            // Each first move gets the full node limit for itself. If number 2 wins, 3 and above
            // stop while 0 and 1 run on, and a win by 0 would still replace it; so the timing of
            // the threads does not decide the result.
            own.stop = [&, i] { return (outerStop && outerStop()) || best.load() < i; };
            std::vector<Cell> line = from;
            line.push_back(openings[i]);
            try {
                // Each tally is written by the one thread that took its index, so no lock is
                // needed.
                tallies[i] = SearchLines(player, line, own);
            } catch (...) {
                const std::lock_guard<std::mutex> hold(failureLock);
                if (!failure) failure = std::current_exception();
                // An exception must not leave a thread's function, as that would end the program.
                // The first one is kept for the caller, and a best of 0 makes the other searches
                // give up.
                best.store(0);
                return;
            }
            if (tallies[i].wins > 0) {
                // Lowers best to i and never raises it: with best at 5 and i at 3 it becomes 3,
                // but if another thread has set 2 meanwhile, the loop ends and 2 stays.
                for (size_t b = best.load(); i < b && !best.compare_exchange_weak(b, i);) {
                }
            }
        }
    };
    // The calling thread works as well, so 3 first moves and 4 threads make 2 helpers. n is at
    // least 1 here, which keeps the subtraction from wrapping.
    const size_t helpers = std::min(n, static_cast<size_t>(std::max(1, limits.threads))) - 1;
    std::vector<std::thread> threads;
    for (size_t k = 0; k < helpers; ++k) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
    // Thrown only after the joins, since the threads use variables of this function.
    if (failure) std::rethrow_exception(failure);

    const size_t won = best.load();
    // Counts only up to the winner, because how far the later searches got depends on timing. None
    // of those counted was stopped by a better move, so stopped here comes from the caller's own
    // stop.
    for (size_t i = 0; i < n && i <= won; ++i) {
        out.nodes += tallies[i].nodes;
        out.stopped = out.stopped || tallies[i].stopped;
        if (i < won || won == n) out.cut = out.cut || tallies[i].cut;
    }
    if (won < n) {
        out.move = openings[won];
        // A winning move is a full answer even if an earlier first move ran into its node limit;
        // cut matters only when nothing was found.
        out.cut = false;
    }
    return out;
}

// Writes cells 2 1 and 0 3 as "2 1, 0 3"; no moves give an empty string.
std::string LineText(const std::vector<Cell>& moves) {
    std::string s;
    for (const Cell& c : moves) s += (s.empty() ? "" : ", ") + std::to_string(c.x) + " " + std::to_string(c.y);
    return s;
}

}  // namespace qx::content
