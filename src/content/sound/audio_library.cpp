/*
 * Registers a clip provider for each usable sound preset and music score in the content folder.
 * load_audio_clips reads and parses the files at once, and add_clip wraps each parsed source in a
 * provider that loads or renders the samples on request. A file that fails adds an error to the
 * result and the loop goes on, so it costs only its own clip; register_audio logs those errors.
 */
#include "content/sound/audio_library.hpp"

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <system_error>

#include "content/sound/clip_cache.hpp"
#include "content/sound/preset_reader.hpp"
#include "content/sound/score_reader.hpp"
#include "content/sound/score_renderer.hpp"
#include "content/sound/sound_renderer.hpp"
#include "engine/assets.hpp"
#include "engine/debug.hpp"
#include "engine/world.hpp"

namespace qx {

namespace {

// The .toml files of a folder, in name order so that every run loads alike.
std::vector<std::filesystem::path> toml_files(const std::filesystem::path& folder, std::vector<std::string>& errors) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    // A folder that cannot be opened gives one error and an empty list, so the caller's loop
    // simply does nothing.
    if (ec) {
        errors.push_back(folder.string() + ": cannot be read (" + ec.message() + ")");
        return files;
    }
    for (const auto& entry : it) {
        // Passing `ec` keeps the check from throwing; an entry whose type cannot be found out is
        // left out, as is a folder named like a .toml file.
        if (entry.path().extension() == ".toml" && entry.is_regular_file(ec)) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

bool read_text(const std::filesystem::path& path, std::string& text, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    if (in) s << in.rdbuf();
    // The test is on `in`, not on `s`: inserting an empty buffer sets the fail bit of `s`, yet an
    // empty file is a successful read of empty text. `text` is left as it was on failure.
    if (!in || in.bad()) {
        error = path.string() + ": cannot be read";
        return false;
    }
    text = s.str();
    return true;
}

// Registers a clip whose samples `render` makes from `source` on the first request, or
// the cache holds from an earlier run. Rendered samples are kept at 16-bit steps, as the
// cache stores them, so a clip is the same whether it was rendered or read back.
template <class Source, class Render>
void add_clip(engine::Assets& assets, const std::string& name, Source source, uint64_t key, Render render,
              const std::filesystem::path& cache_folder, int sample_rate) {
    // The provider runs after this call has returned, so it captures everything by value; sharing
    // the source lets copies of the provider use one parsed object.
    auto shared = std::make_shared<const Source>(std::move(source));
    assets.add_clip_provider(name, [=]() -> engine::AudioClipRef {
        const ClipCache cache(cache_folder);
        auto clip = std::make_shared<engine::AudioClip>();
        clip->name = name;
        clip->sample_rate = sample_rate;
        if (auto cached = cache.load(name, key)) {
            clip->samples = std::move(*cached);
        } else {
            clip->samples = render(*shared, sample_rate);
            for (float& x : clip->samples) x = from_pcm16(to_pcm16(x));
            cache.store(name, key, clip->samples);
        }
        return clip;
    });
}

}  // namespace

AudioLoadResult load_audio_clips(engine::Assets& assets, const std::filesystem::path& content_dir,
                                 const std::filesystem::path& cache_folder, int sample_rate) {
    AudioLoadResult result;
    std::string text, error;
    for (const auto& path : toml_files(content_dir / "sounds", result.errors)) {
        // `text` and `error` are reused for every file. A failed read skips the parser, and
        // whichever step failed has left its message in `error`.
        auto preset = read_text(path, text, error) ? read_sound_preset(text, path.string(), error) : std::nullopt;
        if (!preset) {
            result.errors.push_back(error);
            continue;
        }
        const std::string name = "sfx/" + path.stem().string();
        // The file name decides the name: click.toml gives the preset "click" and the clip
        // "sfx/click". This must be set before the preset is moved into add_clip.
        preset->name = path.stem().string();
        // `text` still holds this file's bytes here, so the cache key is bound to its content and
        // to the sample rate.
        add_clip(assets, name, std::move(*preset), clip_key(text, sample_rate), render_sound, cache_folder, sample_rate);
        ++result.clips;
    }
    // Runs even if the sounds folder could not be read. The "music/" prefix keeps a piece apart
    // from a sound with the same file name.
    for (const auto& path : toml_files(content_dir / "music", result.errors)) {
        auto score = read_text(path, text, error) ? read_score(text, path.string(), error) : std::nullopt;
        if (!score) {
            result.errors.push_back(error);
            continue;
        }
        const std::string name = "music/" + path.stem().string();
        score->name = path.stem().string();
        add_clip(assets, name, std::move(*score), clip_key(text, sample_rate), render_score, cache_folder, sample_rate);
        ++result.clips;
    }
    return result;
}

void register_audio(engine::World& world) {
    // Without the empty test, appending to an empty path would give the relative "cache/audio" and
    // so a cache under the working directory; an empty path asks for no cache.
    const std::filesystem::path cache =
        world.data_folder().empty() ? std::filesystem::path() : world.data_folder() / "cache" / "audio";
    const AudioLoadResult result = load_audio_clips(world.assets(), QUORLEX_CONTENT_DIR, cache);
    for (const std::string& e : result.errors) engine::Debug::LogError(e);
}

}  // namespace qx
