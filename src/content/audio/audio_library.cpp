/*
 * Reads the list of clips through a ClipStore and registers one provider per clip with the assets,
 * so the samples are made by the store when a provider is called. register_audio is the entry for
 * a world: it picks the cache folder and sample rate and logs whatever errors the read reported.
 */
#include "content/audio/audio_library.hpp"

#include <memory>

#include "content/formats/content_folder.hpp"
#include "engine/assets.hpp"
#include "engine/debug.hpp"
#include "engine/world.hpp"

namespace qx {

AudioLoadResult load_audio_clips(engine::Assets& assets, const std::filesystem::path& content_dir,
                                 const std::filesystem::path& cache_folder, int sample_rate,
                                 std::shared_ptr<ClipStore> store) {
    if (!store) store = std::make_shared<ClipStore>();
    const std::shared_ptr<const ClipStore::Library> library = store->library(content_dir, sample_rate);
    AudioLoadResult result;
    result.errors = library->errors;
    for (const std::shared_ptr<const synth::ClipSource>& shared : library->clips) {
        // The lambda holds its own shared pointers, which keep the clip source and the store alive
        // after this function returns.
        assets.add_clip_provider(shared->name, [shared, cache_folder, sample_rate, store]() {
            return store->clip(*shared, cache_folder, sample_rate);
        });
        ++result.clips;
    }
    return result;
}

void register_audio(engine::World& world, std::shared_ptr<ClipStore> store) {
    // An empty folder has to stay empty, since joining "audio" to it would give a relative path.
    const std::filesystem::path cache = world.cache_folder().empty() ? std::filesystem::path() : world.cache_folder() / "audio";
    const AudioLoadResult result =
        load_audio_clips(world.assets(), content::ContentFolder(), cache, kAudioSampleRate, std::move(store));
    for (const std::string& e : result.errors) engine::Debug::LogError(e);
}

}  // namespace qx
