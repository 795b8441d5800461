// bake_lines CONTENT_DIR OUT_FILE: every winning line of every level with houses, for each
// setting of the progress marks its board heeds, into the book the web page's hint reads
// (content/search/winning_lines.hpp). The levels are searched side by side on the hint's
// threads.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "content/formats/level_file.hpp"
#include "content/formats/toml_reading.hpp"
#include "content/scenes/level_builder.hpp"
#include "content/search/hint_search.hpp"
#include "content/search/winning_lines.hpp"
#include "engine/debug.hpp"

namespace fs = std::filesystem;
using namespace qx::content;

// Loads the game content, picks out the levels with houses and shares them among a group of
// threads that each take the next level still waiting. The results go into slots fixed beforehand,
// so the book does not depend on which thread finishes first. The file is written only after all
// threads have ended without a failure, so a failed search leaves an existing book untouched. Exit
// code 2 means wrong arguments and 1 a failure.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bake_lines CONTENT_DIR OUT_FILE\n");
        return 2;
    }
    const fs::path dir = argv[1], out = argv[2];
    engine::Debug::set_development(false);
    std::shared_ptr<const GameContent> content;
    std::vector<fs::path> files;
    try {
        content = GameContent::load(dir);
        for (const fs::path& f : level_files(dir / "levels"))
            if (!LevelFile::load(f.string()).houses.empty()) files.push_back(f);
    } catch (const ContentError& e) {
        std::fprintf(stderr, "bake_lines: %s\n", e.what());
        return 1;
    }
    std::vector<LevelLines> baked(files.size());
    std::atomic<size_t> next{0};
    std::string failure;
    std::mutex failureLock;
    auto work = [&] {
        // fetch_add gives each index to one thread only, so no two threads write the same slot of
        // `baked` and the slots need no lock.
        for (size_t i; (i = next.fetch_add(1)) < files.size();) {
            try {
                baked[i] = BakeLines(files[i], content);
            } catch (const std::exception& e) {
                const std::lock_guard<std::mutex> hold(failureLock);
                // An exception that left the thread's function would end the program. It is kept
                // as text instead, the last one replacing any before it, and the thread goes on
                // with the next level.
                failure = e.what();
            }
        }
    };
    std::vector<std::thread> threads;
    // Counts from 1 because the main thread does its share too, in the call below.
    for (int k = 1; k < HintThreads(); ++k) threads.emplace_back(work);
    work();
    // Only after the joins may `failure` and `baked` be read without the lock.
    for (std::thread& t : threads) t.join();
    if (!failure.empty()) {
        std::fprintf(stderr, "bake_lines: %s\n", failure.c_str());
        return 1;
    }
    LinesBook book;
    for (size_t i = 0; i < files.size(); ++i) book[files[i].stem().string()] = std::move(baked[i]);
    const std::string text = WriteLinesBook(book);
    std::ofstream o(out, std::ios::binary | std::ios::trunc);
    o.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!o) {
        std::fprintf(stderr, "bake_lines: cannot write %s\n", out.string().c_str());
        return 1;
    }
    return 0;
}
