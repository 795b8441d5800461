// The sounds and music of a content folder, read and checked at once, each rendered when
// first asked for (a piece of music takes tens of milliseconds) or read from the clip
// cache when an earlier run rendered it. The clip names are "sfx/" and "music/" followed
// by the file's name without ".toml" (content/sounds/README.md).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace synth {

constexpr int kSampleRate = 44100;

// One clip of the library: its name and how to get its samples.
struct ClipSource {
    std::string name;
    uint64_t key = 0;  // what the clip is rendered from, for the cache
    std::function<std::vector<float>(int sample_rate)> render;

    // The clip's samples as the cache stores them, 16-bit, so a clip is the same whether
    // it was rendered or read back. `cache_folder` empty: always rendered.
    std::vector<int16_t> pcm16(const std::filesystem::path& cache_folder, int sample_rate) const;
    // The same samples as floats (from_pcm16).
    std::vector<float> samples(const std::filesystem::path& cache_folder, int sample_rate) const;
};

struct ClipLibrary {
    std::vector<ClipSource> clips;    // sounds, then music, each in file-name order
    std::vector<std::string> errors;  // one line per file that could not be used
};

// Reads content_dir/sounds and content_dir/music.
ClipLibrary read_clip_library(const std::filesystem::path& content_dir, int sample_rate = kSampleRate);

}  // namespace synth
