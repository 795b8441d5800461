/*
 * Turns the moves played so far into a hint in one of two ways. HintSearch packs the level file,
 * content, moves and progress marks into a job that plays the level out with FindWinningMove,
 * while KnownHint looks the next move up in stored lines that LoadLinesBook reads from disk. Both
 * give the same kind of Answer, with known set only by the lookup.
 */
#include "content/search/hint_search.hpp"

#include <thread>

#include "content/formats/toml_reading.hpp"
#include "content/search/line_search.hpp"
#include "engine/durable_file.hpp"

namespace qx::content {

int HintThreads() {
    // The core count may be reported as 0, which the clamp turns into 1 thread; 6 cores give 3 and
    // 16 give 4.
    const unsigned cores = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(cores / 2, 1u, 4u));
}

Hint::Work HintSearch(std::filesystem::path file, std::shared_ptr<const GameContent> content,
                      const std::vector<Hint::Move>& moves) {
    std::vector<Cell> from;
    for (const Hint::Move& m : moves) from.push_back({m.x, m.y});
    // The marks are read now, on the thread that makes the job, because the job may run on
    // another.
    return [file = std::move(file), content = std::move(content), from = std::move(from),
            marks = ProgressMarks::OfThisThread()](const std::atomic<bool>& stop) {
        Hint::Answer answer;
        try {
            const LevelPlayer player(file, content, marks);
            SearchLimits limits;
            limits.stop = [&stop] { return stop.load(std::memory_order_relaxed); };
            limits.threads = HintThreads();
            const WinningMove w = FindWinningMove(player, from, limits);
            answer.positions = w.nodes;
            answer.cut = w.cut;
            if (w.move) {
                answer.found = true;
                answer.move = {w.move->x, w.move->y};
            }
        } catch (const ContentError& e) {
            // Only a ContentError becomes an answer with an error; other exceptions leave the job.
            answer.error = e.what();
        }
        return answer;
    };
}

std::optional<Hint::Answer> KnownHint(const LevelLines& level, const std::vector<Hint::Move>& moves) {
    const std::vector<Line>* lines = LinesFor(level, ProgressMarks::OfThisThread());
    // No value means there are no lines for these marks; an answer with found unset means there
    // are lines but none goes on from these moves.
    if (!lines) return std::nullopt;
    std::vector<Cell> from;
    for (const Hint::Move& m : moves) from.push_back({m.x, m.y});
    Hint::Answer answer;
    answer.known = true;
    if (const std::optional<Cell> next = NextWinningMove(*lines, from)) {
        answer.found = true;
        answer.move = {next->x, next->y};
    }
    return answer;
}

LinesBook LoadLinesBook(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return {};
    try {
        return ReadLinesBook(engine::read_text_file(file), file.string());
    } catch (const engine::FileError& e) {
        // Callers then have only ContentError to handle for a file that cannot be read.
        throw ContentError(e.what());
    }
}

}  // namespace qx::content
