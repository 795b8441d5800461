// Renders every sound preset and piece of music of content/ into WAV files, one per clip,
// and prints each clip's length, peak and rendering time, to listen to content while
// writing it (no clip cache is used):
//   render_sounds OUT_DIR [CONTENT_DIR]
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/openal/wav_writer.hpp"
#include "synth/clip_finisher.hpp"
#include "synth/clip_library.hpp"

// Reads the clip library once, then takes each clip through rendering, a mono WAV file and a line
// of figures. Library errors and failed writes are reported and counted without stopping the
// remaining clips; any of them makes the exit status 1, while a wrong number of arguments gives 2.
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
    const auto t0 = clock::now();
    const synth::ClipLibrary library = synth::read_clip_library(content);
    const double read_ms = ms_since(t0);
    for (const std::string& e : library.errors) std::fprintf(stderr, "render_sounds: %s\n", e.c_str());

    int failures = int(library.errors.size());
    double render_ms = 0;
    for (const synth::ClipSource& clip : library.clips) {
        const auto t1 = clock::now();
        const std::vector<float> samples = clip.samples({}, synth::kSampleRate);
        // Taken before the file is written, so the time covers rendering alone; a clip whose file
        // then fails still counts in the total.
        const double ms = ms_since(t1);
        render_ms += ms;
        std::string file = clip.name;
        // No subfolders are made for clips, so a name like a/b becomes a_b.wav directly in
        // OUT_DIR.
        for (char& c : file) if (c == '/') c = '_';
        std::string error;
        auto wav = engine::WavWriter::create(out / (file + ".wav"), synth::kSampleRate, 1, error);
        if (wav) {
            wav->write(samples.data(), samples.size());
            // Dropping the writer sends a failed close down the same path as a failed create, with
            // the message in error.
            if (!wav->close(error)) wav.reset();
        }
        if (!wav) {
            std::fprintf(stderr, "render_sounds: %s\n", error.c_str());
            ++failures;
            continue;
        }
        const float peak = synth::peak_level(samples);
        // With one channel, samples divided by the rate are seconds. A peak of 0.5 prints as about
        // -6.0; silence has no finite logarithm, so it prints as -999.0.
        std::printf("%-24s %7.3f s  peak %6.1f dBFS  rendered in %5.1f ms\n", clip.name.c_str(),
                    double(samples.size()) / synth::kSampleRate, peak > 0 ? 20 * std::log10(peak) : -999.0, ms);
    }
    std::printf("%zu files read in %.1f ms, rendered in %.0f ms\n", library.clips.size(), read_ms, render_ms);
    return failures ? 1 : 0;
}
