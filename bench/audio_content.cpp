// What the game's sounds and music cost: reading and checking every file (what start-up
// pays), rendering each kind of clip on its first request, and reading a clip back from
// the clip cache.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "synth/clip_library.hpp"

namespace {

void BM_ReadAllAudioFiles(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(synth::read_clip_library(QUORLEX_CONTENT_DIR));
}
BENCHMARK(BM_ReadAllAudioFiles)->Unit(benchmark::kMillisecond);

// Every clip whose name starts with `prefix`, from `cache` (empty: rendered afresh).
void render_all(benchmark::State& state, const char* prefix, const std::filesystem::path& cache = {}) {
    for (auto _ : state) {
        for (const synth::ClipSource& clip : synth::read_clip_library(QUORLEX_CONTENT_DIR).clips) {
            if (clip.name.rfind(prefix, 0) == 0) benchmark::DoNotOptimize(clip.samples(cache, synth::kSampleRate));
        }
    }
}

void BM_RenderAllEffects(benchmark::State& state) { render_all(state, "sfx/"); }
BENCHMARK(BM_RenderAllEffects)->Unit(benchmark::kMillisecond);

void BM_RenderAllMusic(benchmark::State& state) { render_all(state, "music/"); }
BENCHMARK(BM_RenderAllMusic)->Unit(benchmark::kMillisecond);

void BM_ReadAllClipsFromTheCache(benchmark::State& state) {
    const auto cache = std::filesystem::temp_directory_path() / "quorlex-bench-clip-cache";
    std::filesystem::remove_all(cache);
    for (const synth::ClipSource& clip : synth::read_clip_library(QUORLEX_CONTENT_DIR).clips) {
        clip.samples(cache, synth::kSampleRate);
    }
    render_all(state, "", cache);
    std::filesystem::remove_all(cache);
}
BENCHMARK(BM_ReadAllClipsFromTheCache)->Unit(benchmark::kMillisecond);

}  // namespace
