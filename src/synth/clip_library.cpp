/*
 * Turns two content folders into a list of clips that are checked at load time but rendered only
 * on demand. Each file's parsed form is kept inside its clip's `render` function, beside a cache
 * key. A file that cannot be used leaves a line in `errors` and the loading goes on. Asking a clip
 * for samples tries the cache first, then renders, converts to 16-bit and stores the result; the
 * float version is derived from those 16-bit steps.
 */
#include "synth/clip_library.hpp"

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <system_error>

#include "synth/clip_cache.hpp"
#include "synth/preset_reader.hpp"
#include "synth/score_reader.hpp"
#include "synth/score_renderer.hpp"
#include "synth/sound_renderer.hpp"

namespace synth {

namespace {

// The .toml files of a folder, in name order so that every run loads alike.
std::vector<std::filesystem::path> toml_files(const std::filesystem::path& folder, std::vector<std::string>& errors) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    // A folder that cannot be opened adds one error line and yields no clips, so the other folder
    // still loads.
    if (ec) {
        errors.push_back(folder.string() + ": cannot be read (" + ec.message() + ")");
        return files;
    }
    for (const auto& entry : it) {
        if (entry.path().extension() == ".toml" && entry.is_regular_file(ec)) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

bool read_text(const std::filesystem::path& path, std::string& text, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    // An empty file sets the fail bit on `s`, not on `in`, so it counts as read, with empty text.
    if (in) s << in.rdbuf();
    if (!in || in.bad()) {
        error = path.string() + ": cannot be read";
        return false;
    }
    text = s.str();
    return true;
}

// Adds the clips of one folder: `read` checks a file's text, `render` makes its samples.
template <class Read, class Render>
void add_folder(ClipLibrary& library, const std::filesystem::path& folder, const std::string& prefix, int sample_rate,
                Read read, Render render) {
    std::string text, error;
    for (const auto& path : toml_files(folder, library.errors)) {
        auto source = read_text(path, text, error) ? read(text, path.string(), error) : std::nullopt;
        if (!source) {
            library.errors.push_back(error);
            continue;
        }
        source->name = path.stem().string();
        // std::function needs a copyable callable; with a shared pointer, copies of a clip share
        // one parsed source, which outlives this loop.
        auto shared = std::make_shared<const typename decltype(source)::value_type>(std::move(*source));
        library.clips.push_back({prefix + path.stem().string(), clip_key(text, sample_rate),
                                 [shared, render](int rate) { return render(*shared, rate); }});
    }
}

}  // namespace

// `sample_rate` must be the one the library was read with, since `key` was made with that rate and
// is not remade here.
std::vector<int16_t> ClipSource::pcm16(const std::filesystem::path& cache_folder, int sample_rate) const {
    const ClipCache cache(cache_folder);
    if (auto cached = cache.load(name, key)) return std::move(*cached);
    std::vector<int16_t> out;
    {
        // The inner scope frees the float samples before the cache is written.
        const std::vector<float> rendered = render(sample_rate);
        out.resize(rendered.size());
        for (size_t i = 0; i < out.size(); ++i) out[i] = to_pcm16(rendered[i]);
    }
    cache.store(name, key, out);
    return out;
}

std::vector<float> ClipSource::samples(const std::filesystem::path& cache_folder, int sample_rate) const {
    const std::vector<int16_t> steps = pcm16(cache_folder, sample_rate);
    std::vector<float> out(steps.size());
    for (size_t i = 0; i < out.size(); ++i) out[i] = from_pcm16(steps[i]);
    return out;
}

ClipLibrary read_clip_library(const std::filesystem::path& content_dir, int sample_rate) {
    ClipLibrary library;
    add_folder(library, content_dir / "sounds", "sfx/", sample_rate, read_sound_preset, render_sound);
    add_folder(library, content_dir / "music", "music/", sample_rate, read_score, render_score);
    return library;
}

}  // namespace synth
