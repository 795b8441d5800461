// Fills the content library with the game's sounds and music, synthesised from the
// presets in content/sounds and the pieces in content/music. Every file is read and checked
// at once; its clip is rendered when first asked for (a piece of music takes tens of
// milliseconds), or read from the clip cache when an earlier run rendered it. The clip
// names are "sfx/" and "music/" followed by the file's name without ".toml"
// (content/sounds/README.md).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class Assets;
class World;
}  // namespace engine

namespace qx {

struct AudioLoadResult {
    int clips = 0;                    // clips added
    std::vector<std::string> errors;  // one line per file that could not be used
};

constexpr int kAudioSampleRate = 44100;

// `cache_folder` empty: every clip is rendered when asked for.
AudioLoadResult load_audio_clips(engine::Assets& assets, const std::filesystem::path& content_dir,
                                 const std::filesystem::path& cache_folder = {}, int sample_rate = kAudioSampleRate);

// Loads the game's own content into the world's library, caching rendered clips in the
// world's data folder (under "cache/audio") when it has one; problems go to the log.
void register_audio(engine::World& world);

}  // namespace qx
