// The synthesiser's library and the clips made from it, kept for every world that shares
// the store (the worlds of one test program, of a benchmark that replays every level):
// the library is read and each clip is read back from the clip cache or rendered once,
// not once a world. Worlds may ask from any thread (a window run reads the library while
// its window opens and makes its clips in the background).
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "synth/clip_library.hpp"

namespace qx {

class ClipStore {
public:
    // `keep_clips`: every clip made stays for later worlds (a run of one world keeps
    // nothing, so its clips go when the world lets them go).
    explicit ClipStore(bool keep_clips = false) : keep_clips_(keep_clips) {}

    struct Library {
        std::vector<std::shared_ptr<const synth::ClipSource>> clips;
        std::vector<std::string> errors;  // one line per file that could not be used
    };
    // The library of a content folder (synth::read_clip_library), read on the first ask.
    std::shared_ptr<const Library> library(const std::filesystem::path& content_dir, int sample_rate);

    engine::AudioClipRef clip(const synth::ClipSource& source, const std::filesystem::path& cache_folder,
                              int sample_rate);

private:
    bool keep_clips_;
    std::mutex mutex_;
    std::map<std::pair<std::filesystem::path, int>, std::shared_ptr<const Library>> libraries_;
    std::map<std::tuple<std::string, uint64_t, int>, engine::AudioClipRef> made_;
};

}  // namespace qx
