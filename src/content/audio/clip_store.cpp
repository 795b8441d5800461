#include "content/audio/clip_store.hpp"

#include <memory>

namespace qx {

engine::AudioClipRef ClipStore::clip(const synth::ClipSource& source, const std::filesystem::path& cache_folder,
                                     int sample_rate) {
    std::lock_guard lock(mutex_);
    engine::AudioClipRef& made = made_[{source.name, source.key, sample_rate}];
    if (!made) {
        auto clip = std::make_shared<engine::AudioClip>();
        clip->name = source.name;
        clip->sample_rate = sample_rate;
        clip->samples = engine::Pcm16(source.pcm16(cache_folder, sample_rate));
        made = clip;
    }
    return made;
}

}  // namespace qx
