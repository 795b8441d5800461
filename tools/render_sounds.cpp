// Renders every sound preset and piece of music of content/ into WAV files, one per clip,
// and prints each clip's length, peak and rendering time, to listen to content while
// writing it (no clip cache is used):
//   render_sounds OUT_DIR [CONTENT_DIR]
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "content/sound/audio_library.hpp"
#include "content/sound/clip_finisher.hpp"
#include "engine/assets.hpp"
#include "platform/openal/wav_writer.hpp"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: render_sounds OUT_DIR [CONTENT_DIR]\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const std::filesystem::path content = argc > 2 ? argv[2] : QUORLEX_CONTENT_DIR;
    std::error_code ec;
    std::filesystem::create_directories(out, ec);

    using clock = std::chrono::steady_clock;
    const auto ms_since = [](clock::time_point t) {
        return std::chrono::duration<double, std::milli>(clock::now() - t).count();
    };
    engine::Assets assets;
    const auto t0 = clock::now();
    const qx::AudioLoadResult result = qx::load_audio_clips(assets, content);
    const double read_ms = ms_since(t0);
    for (const std::string& e : result.errors) std::fprintf(stderr, "render_sounds: %s\n", e.c_str());

    int failures = int(result.errors.size());
    double render_ms = 0;
    for (const std::string& name : assets.clip_names()) {
        const auto t1 = clock::now();
        const engine::AudioClipRef clip = assets.clip(name);
        const double ms = ms_since(t1);
        render_ms += ms;
        std::string file = name;
        for (char& c : file) if (c == '/') c = '_';
        std::string error;
        auto wav = engine::WavWriter::create(out / (file + ".wav"), clip->sample_rate, 1, error);
        if (wav) {
            wav->write(clip->samples.data(), clip->samples.size());
            if (!wav->close(error)) wav.reset();
        }
        if (!wav) {
            std::fprintf(stderr, "render_sounds: %s\n", error.c_str());
            ++failures;
            continue;
        }
        const float peak = qx::peak_level(clip->samples);
        std::printf("%-24s %7.3f s  peak %6.1f dBFS  rendered in %5.1f ms\n", name.c_str(), clip->length(),
                    peak > 0 ? 20 * std::log10(peak) : -999.0, ms);
    }
    std::printf("%d files read in %.1f ms, rendered in %.0f ms\n", result.clips, read_ms, render_ms);
    return failures ? 1 : 0;
}
