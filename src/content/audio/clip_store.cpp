/*
 * Two maps behind one mutex: libraries by folder and sample rate, and finished clips by name,
 * source key and sample rate. The lock is held through reading and rendering too, so a second
 * caller waits for the first.
 */
#include "content/audio/clip_store.hpp"

#include <memory>

namespace qx {

std::shared_ptr<const ClipStore::Library> ClipStore::library(const std::filesystem::path& content_dir, int sample_rate) {
    std::lock_guard lock(mutex_);
    // The reference points into the map, so filling it stores the library. If reading throws, the
    // entry stays null and the next ask reads again.
    std::shared_ptr<const Library>& kept = libraries_[{content_dir, sample_rate}];
    if (!kept) {
        synth::ClipLibrary read = synth::read_clip_library(content_dir, sample_rate);
        auto library = std::make_shared<Library>();
        for (synth::ClipSource& c : read.clips) library->clips.push_back(std::make_shared<const synth::ClipSource>(std::move(c)));
        library->errors = std::move(read.errors);
        kept = library;
    }
    return kept;
}

engine::AudioClipRef ClipStore::clip(const synth::ClipSource& source, const std::filesystem::path& cache_folder,
                                     int sample_rate) {
    std::lock_guard lock(mutex_);
    const auto key = std::make_tuple(source.name, source.key, sample_rate);
    if (auto it = made_.find(key); it != made_.end()) return it->second;
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = source.name;
    clip->sample_rate = sample_rate;
    clip->samples = engine::Pcm16(source.pcm16(cache_folder, sample_rate));
    // Without keep_clips_ the map stays empty, and asking for the same clip again makes it anew.
    if (keep_clips_) made_[key] = clip;
    return clip;
}

}  // namespace qx
