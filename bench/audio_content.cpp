// What the game's sounds and music cost: reading and checking every file (what start-up
// pays), rendering each kind of clip on its first request, and reading a clip back from
// the clip cache.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "content/sound/audio_library.hpp"
#include "engine/assets.hpp"

namespace {

void BM_ReadAllAudioFiles(benchmark::State& state) {
    for (auto _ : state) {
        engine::Assets assets;
        benchmark::DoNotOptimize(qx::load_audio_clips(assets, QUORLEX_CONTENT_DIR));
    }
}
BENCHMARK(BM_ReadAllAudioFiles)->Unit(benchmark::kMillisecond);

void render_all(benchmark::State& state, const char* prefix) {
    for (auto _ : state) {
        engine::Assets assets;
        qx::load_audio_clips(assets, QUORLEX_CONTENT_DIR);
        for (const std::string& name : assets.clip_names()) {
            if (name.rfind(prefix, 0) == 0) benchmark::DoNotOptimize(assets.clip(name));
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
    {
        engine::Assets warm;
        qx::load_audio_clips(warm, QUORLEX_CONTENT_DIR, cache);
        for (const std::string& name : warm.clip_names()) warm.clip(name);
    }
    for (auto _ : state) {
        engine::Assets assets;
        qx::load_audio_clips(assets, QUORLEX_CONTENT_DIR, cache);
        for (const std::string& name : assets.clip_names()) benchmark::DoNotOptimize(assets.clip(name));
    }
    std::filesystem::remove_all(cache);
}
BENCHMARK(BM_ReadAllClipsFromTheCache)->Unit(benchmark::kMillisecond);

}  // namespace
