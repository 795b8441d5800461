// Rendered clips kept on disk between runs, so that a start after the first one reads the
// music instead of rendering it again. Each file is keyed by what its clip was rendered
// from (the preset's text, the sample rate and the synthesiser's version); a file with
// another key, or one that is damaged, is ignored and rendered afresh.
//
// The samples are kept as 16-bit values, the precision the audio backend plays them at,
// so a clip read back plays exactly like the freshly rendered one; packed without loss
// (clip_codec.hpp), so the files are small.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace synth {

class ClipCache {
public:
    // An empty folder: nothing is cached.
    explicit ClipCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    bool enabled() const { return !folder_.empty(); }
    std::optional<std::vector<int16_t>> load(const std::string& clip_name, uint64_t key) const;
    // Failures to write are not errors: the clip is simply rendered again next time.
    void store(const std::string& clip_name, uint64_t key, const std::vector<int16_t>& samples) const;
    // Floats are kept at 16-bit steps (to_pcm16).
    void store(const std::string& clip_name, uint64_t key, const std::vector<float>& samples) const;
    std::filesystem::path file_for(const std::string& clip_name) const;

private:
    std::filesystem::path folder_;
};

// Bump whenever the synthesiser renders any preset differently, so that old files are
// not used for the new sound.
constexpr uint32_t kSynthVersion = 1;

// The key of a clip rendered from `text` at `sample_rate`.
uint64_t clip_key(std::string_view text, int sample_rate);

// Samples as the cache and the audio backend store them, and back.
int16_t to_pcm16(float x);
inline float from_pcm16(int16_t v) { return float(v) * (1.0f / 32767.0f); }

}  // namespace synth
