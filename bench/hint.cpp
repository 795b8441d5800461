// The hint's search. "Search/LEVEL" plays the hint's search from the start of a level on
// one thread: its positions_per_second is the speed of the search itself. "Hint/LEVEL" is
// the hint as the game asks for it, on HintThreads() threads: its time is how long a
// player waits for the hint from the start of that level; the longest of them is the
// worst hint time. Each runs once per level (the search is deterministic).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/formats/content_folder.hpp"
#include "content/scenes/level_builder.hpp"
#include "content/search/hint_search.hpp"
#include "content/search/line_search.hpp"
#include "engine/debug.hpp"

namespace {

using qx::content::FindWinningMove;
using qx::content::LevelPlayer;

std::shared_ptr<const qx::content::GameContent> Content() {
    static const auto content = qx::content::GameContent::load(qx::content::ContentFolder());
    return content;
}

void Search(benchmark::State& state, const std::filesystem::path& file, int threads) {
    engine::Debug::set_development(false);
    const LevelPlayer player(file, Content());
    qx::content::SearchLimits limits;
    limits.threads = threads;
    long positions = 0;
    for (auto _ : state) {
        const auto w = FindWinningMove(player, {}, limits);
        positions += w.nodes;
        state.counters["positions"] = static_cast<double>(w.nodes);
        state.counters["found"] = w.move ? 1 : 0;
    }
    state.counters["positions_per_second"] =
        benchmark::Counter(static_cast<double>(positions), benchmark::Counter::kIsRate);
}

int Register() {
    const auto files = qx::content::level_files(qx::content::ContentFolder() / "levels");
    for (const char* family : {"Search", "Hint"}) {
        const int threads = std::string(family) == "Hint" ? qx::content::HintThreads() : 1;
        for (const auto& f : files) {
            benchmark::RegisterBenchmark((std::string(family) + "/" + f.stem().string()).c_str(), Search, f, threads)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1)
                ->UseRealTime();
        }
    }
    return 0;
}

const int registered = Register();

}  // namespace
