// Clips made from the synthesiser's library, kept for every world that shares the store
// (the worlds of one test program, of a benchmark that replays every level): each clip is
// read back from the clip cache or rendered once, not once a world. Worlds may ask from
// any thread (a window run makes its clips in the background).
#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

#include "engine/audio/audio_source.hpp"
#include "synth/clip_library.hpp"

namespace qx {

class ClipStore {
public:
    engine::AudioClipRef clip(const synth::ClipSource& source, const std::filesystem::path& cache_folder,
                              int sample_rate);

private:
    std::mutex mutex_;
    std::map<std::tuple<std::string, uint64_t, int>, engine::AudioClipRef> made_;
};

}  // namespace qx
