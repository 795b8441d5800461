// Fills the content library with the game's sounds and music: every clip of the
// synthesiser's library becomes a clip the engine's audio sources can play, rendered on
// its first request (see synth/clip_library.hpp).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/audio/clip_store.hpp"
#include "synth/clip_library.hpp"

namespace engine {
class Assets;
class World;
}  // namespace engine

namespace qx {

struct AudioLoadResult {
    int clips = 0;                    // clips added
    std::vector<std::string> errors;  // one line per file that could not be used
};

constexpr int kAudioSampleRate = synth::kSampleRate;

// `cache_folder` empty: every clip is rendered when asked for. `store` none: the clips are
// kept for these assets alone.
AudioLoadResult load_audio_clips(engine::Assets& assets, const std::filesystem::path& content_dir,
                                 const std::filesystem::path& cache_folder = {}, int sample_rate = kAudioSampleRate,
                                 std::shared_ptr<ClipStore> store = {});

// Loads the game's own content into the world's library, caching rendered clips in the
// world's cache folder (under "audio") when it has one, and keeping them in `store` for
// other worlds when one is given; problems go to the log.
void register_audio(engine::World& world, std::shared_ptr<ClipStore> store = {});

}  // namespace qx
