/*
 * Reads an art folder into a LoadedArt and hands its sprites and controllers to an Assets library.
 * read_art goes from the palette to the sheets, takes the packed texture from the cache or makes
 * it with pack_art, and only then parses the animations, since their parser looks pictures up by
 * name. Problems gather as lines in the report while the rest goes on loading; an absent folder or
 * unreadable palette ends the read early. register_art keeps the result in the caller's pointer,
 * so a later world given the same pointer skips the reading.
 */
#include "content/formats/art_loader.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "content/formats/animation_text.hpp"
#include "content/formats/art_cache.hpp"
#include "content/formats/content_folder.hpp"
#include "content/formats/pixel_art.hpp"
#include "engine/assets.hpp"
#include "engine/debug.hpp"
#include "engine/world.hpp"

namespace qx {

namespace {

// Binary mode keeps the bytes as they stand on disk, so the cache key is made from the exact text.
// An empty file counts as read and gives an empty text; when the file cannot be opened, out keeps
// what it held.
bool read_text(const std::filesystem::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return static_cast<bool>(in) || in.eof();
}

}  // namespace

namespace {

// Parses the palette and the sheets and packs every picture into one texture.
PackedArt pack_art(const std::string& palette_text, const std::vector<std::pair<std::string, std::string>>& sheets) {
    PackedArt art;
    Palette palette;
    parse_palette(palette_text, "palette.txt", palette, art.errors);
    std::vector<Picture> pictures;
    std::map<std::string, std::string> sheet_of;
    for (const auto& [file, text] : sheets) {
        for (Picture& p : parse_pictures(text, file, palette, art.errors)) {
            // Sheets come in name order, so with "tree" in a.txt and in b.txt the one in a.txt
            // counts and the one in b.txt is marked. A picture that the parser has marked already
            // gets no second message here.
            if (!p.duplicate && sheet_of.count(p.name)) {
                art.errors.push_back(p.file + ":" + std::to_string(p.line) + ": picture '" + p.name +
                                     "' is drawn in " + sheet_of[p.name] + " already; the first one counts");
                p.duplicate = true;
            }
            // Recorded before the move below, which may leave p without its name.
            if (!p.duplicate) sheet_of[p.name] = p.file;
            pictures.push_back(std::move(p));
        }
    }
    art.sprites = pack_pictures(pictures, palette, "art");
    return art;
}

}  // namespace

std::shared_ptr<const LoadedArt> read_art(const std::filesystem::path& folder, const std::filesystem::path& cache_folder) {
    auto art = std::make_shared<LoadedArt>();
    ArtReport& report = art->report;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        report.errors.push_back(folder.string() + ": no art folder");
        return art;
    }
    const auto name_of = [](const std::filesystem::path& p) { return p.filename().string(); };
    std::string palette_text, text;
    if (!read_text(folder / "palette.txt", palette_text)) {
        report.errors.push_back((folder / "palette.txt").string() + ": cannot be read");
        return art;
    }

    std::vector<std::filesystem::path> sheet_files;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
        const auto n = name_of(e.path());
        if (e.path().extension() == ".txt" && n != "palette.txt" && n != "animations.txt") sheet_files.push_back(e.path());
    }
    // A directory is listed in no set order; sorting fixes which of two pictures with the same
    // name comes first and keeps the key equal from run to run.
    std::sort(sheet_files.begin(), sheet_files.end());
    std::vector<std::pair<std::string, std::string>> sheets;
    std::vector<std::string> unread;
    for (const auto& f : sheet_files) {
        if (read_text(f, text)) sheets.emplace_back(name_of(f), text);
        else unread.push_back(f.string() + ": cannot be read");
    }
    // Every sheet's pictures go into one texture, so that they draw in few batches; the
    // packed texture is kept between runs.
    std::optional<PackedArt> packed;
    std::vector<std::pair<std::string, std::string>> keyed{{"palette.txt", palette_text}};
    keyed.insert(keyed.end(), sheets.begin(), sheets.end());
    const uint64_t key = packed_art_key(keyed);
    const std::filesystem::path cache_file = cache_folder.empty() ? std::filesystem::path() : cache_folder / "art.pack";
    // With a sheet unread the cache is left alone both ways: a pack lacking that sheet's pictures
    // must not be stored as art.pack in place of a complete one.
    if (!cache_file.empty() && unread.empty()) packed = read_packed_art(cache_file, key);
    if (!packed) {
        packed = pack_art(palette_text, sheets);
        if (!cache_file.empty() && unread.empty()) write_packed_art(cache_file, key, *packed);
    }
    report.errors = std::move(unread);
    report.errors.insert(report.errors.end(), packed->errors.begin(), packed->errors.end());
    // lookup reads art->sprites through the reference below, so the pictures have to be moved in
    // before any animation is parsed.
    art->sprites = std::move(packed->sprites);
    const std::map<std::string, engine::SpriteRef>& sprites = art->sprites;
    report.sprites = static_cast<int>(sprites.size());

    auto lookup = [&](const std::string& n) -> engine::SpriteRef {
        auto it = sprites.find(n);
        return it == sprites.end() ? nullptr : it->second;
    };
    if (read_text(folder / "animations.txt", text)) {
        AnimationSet set = parse_animations(text, "animations.txt", lookup, report.errors);
        // These go in first, so a *.anim file cannot replace a controller of animations.txt.
        for (auto& [name, c] : set.controllers) art->controllers[name] = c;
        report.controllers = static_cast<int>(set.controllers.size());
    } else {
        report.errors.push_back((folder / "animations.txt").string() + ": cannot be read");
    }
    // Further animation files (*.anim, same format) keep their clips to themselves and
    // add controllers of their own.
    std::vector<std::filesystem::path> more;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
        if (e.path().extension() == ".anim") more.push_back(e.path());
    }
    std::sort(more.begin(), more.end());
    for (const auto& f : more) {
        if (!read_text(f, text)) {
            report.errors.push_back(f.string() + ": cannot be read");
            continue;
        }
        AnimationSet set = parse_animations(text, name_of(f), lookup, report.errors);
        for (auto& [name, c] : set.controllers) {
            // report.controllers counts just the controllers kept: with 5 from animations.txt and
            // a *.anim file of 3, one of them known already, it ends at 7.
            if (art->controllers.count(name)) {
                report.errors.push_back(name_of(f) + ": controller '" + name + "' is defined already; the first one counts");
                continue;
            }
            art->controllers[name] = c;
            ++report.controllers;
        }
    }
    return art;
}

void add_art(engine::Assets& assets, const LoadedArt& art) {
    for (const auto& [name, sprite] : art.sprites) assets.add_sprite(name, sprite);
    for (const auto& [name, c] : art.controllers) assets.add_controller(name, c);
}

ArtReport load_art(engine::Assets& assets, const std::filesystem::path& folder, const std::filesystem::path& cache_folder) {
    const std::shared_ptr<const LoadedArt> art = read_art(folder, cache_folder);
    add_art(assets, *art);
    return art->report;
}

// The pointer is filled when it comes in null, and then the cache folder of that world is the one
// used. Each call still adds the art to its own world and logs the errors again.
void register_art(engine::World& world, std::shared_ptr<const LoadedArt>& art) {
    if (!art) art = read_art(content::ContentFolder() / "art", world.cache_folder());
    add_art(world.assets(), *art);
    for (const auto& e : art->report.errors) engine::Debug::LogException("art: " + e);
}

}  // namespace qx
