/*
 * Turns pixel art written as text into sprites that share one texture. Palette text becomes
 * colours by key, sheet text becomes rows of those keys, and the packer places the usable pictures
 * in an atlas and paints them. The palette has to be read first, since the picture reader checks
 * pixels against it and the packer takes colours from it. Faults do not stop the work: they are
 * added to the caller's list, and the faulty part is skipped or patched.
 */
#include "content/formats/pixel_art.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <sstream>

#include "content/formats/text_words.hpp"

namespace qx {

namespace {

using text_words::parse_float;
using text_words::words;

std::string where(const std::string& file, int line) { return file + ":" + std::to_string(line) + ": "; }

}  // namespace

// True means that this call added no error, whatever the list held before. Entries join those
// already in out, so a key from an earlier call also counts as given twice.
bool parse_palette(const std::string& text, const std::string& file, Palette& out, std::vector<std::string>& errors) {
    std::istringstream in(text);
    int n = 0;
    const size_t before = errors.size();
    for (std::string line; std::getline(in, line);) {
        ++n;
        if (line.empty() || line[0] == '#') continue;
        const auto w = words(line);
        if (w.empty()) continue;
        if (w.size() < 2 || w[0].size() != 1) {
            errors.push_back(where(file, n) + "expected a one-character key and a colour, got '" + line + "'");
            continue;
        }
        const std::string& hex = w[1];
        if (hex.size() != 7 && hex.size() != 9) {
            errors.push_back(where(file, n) + "colour '" + hex + "' is not #rrggbb or #rrggbbaa");
            continue;
        }
        std::array<uint8_t, 4> c{0, 0, 0, 255};
        bool ok = hex[0] == '#';
        // Two hex digits a channel: #rrggbb runs three rounds and leaves alpha at 255, #rrggbbaa
        // runs a fourth. Without the test of the end pointer a pair such as "1g" would pass as 1.
        for (size_t k = 0; ok && k * 2 + 1 < hex.size(); ++k) {
            unsigned v = 0;
            const char* first = hex.data() + 1 + k * 2;
            const auto [p, ec] = std::from_chars(first, first + 2, v, 16);
            ok = ec == std::errc{} && p == first + 2;
            c[k] = static_cast<uint8_t>(v);
        }
        if (!ok) {
            errors.push_back(where(file, n) + "colour '" + hex + "' is not #rrggbb or #rrggbbaa");
            continue;
        }
        if (out.colours.count(w[0][0])) errors.push_back(where(file, n) + "key '" + w[0] + "' is given twice");
        out.colours[w[0][0]] = c;
    }
    return errors.size() == before;
}

std::vector<Picture> parse_pictures(const std::string& text, const std::string& file, const Palette& palette,
                                    std::vector<std::string>& errors) {
    std::vector<Picture> pictures;
    std::istringstream in(text);
    int n = 0;
    Picture* open = nullptr;
    // Ends the current picture and drops it if it has no rows. The open picture is the last
    // element, so pop_back removes the right one, and nothing is pushed while open is set, which
    // keeps the pointer valid.
    auto close = [&] {
        if (!open) return;
        if (open->rows.empty()) {
            errors.push_back(where(file, open->line) + "picture '" + open->name + "' has no rows");
            pictures.pop_back();
        }
        open = nullptr;
    };
    for (std::string line; std::getline(in, line);) {
        ++n;
        // The carriage return of a CRLF file would otherwise count as a pixel and keep empty lines
        // from ending a picture.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (open) {
            if (line.empty()) {
                close();
                continue;
            }
            // Inside a picture '#' is a key and not a comment, so only an empty line or the next
            // header ends the rows.
            if (line.rfind("sprite ", 0) != 0) {
                if (!open->rows.empty() && line.size() != open->rows[0].size()) {
                    errors.push_back(where(file, n) + "row of '" + open->name + "' is " + std::to_string(line.size()) +
                                     " pixels wide, the first row " + std::to_string(open->rows[0].size()));
                    // After a first row of 5, a row of 3 gains two '.' and a row of 7 loses its
                    // last two pixels. pack_pictures indexes each row up to the first row's width
                    // and relies on this.
                    line.resize(open->rows[0].size(), '.');
                }
                for (char& c : line) {
                    if (!palette.colours.count(c)) {
                        errors.push_back(where(file, n) + "key '" + std::string(1, c) + "' of '" + open->name +
                                         "' is not in the palette");
                        c = '.';
                    }
                }
                open->rows.push_back(line);
                continue;
            }
            close();
        }
        if (line.empty() || line[0] == '#') continue;
        const auto w = words(line);
        if (w.empty()) continue;
        if (w[0] != "sprite" || w.size() < 2) {
            errors.push_back(where(file, n) + "expected 'sprite NAME', got '" + line + "'");
            continue;
        }
        Picture p;
        p.name = w[1];
        p.file = file;
        p.line = n;
        bool ok = true;
        for (size_t i = 2; i < w.size() && ok; ++i) {
            if (w[i] == "pivot" && i + 2 < w.size()) {
                ok = parse_float(w[i + 1], p.pivot.x) && parse_float(w[i + 2], p.pivot.y);
                i += 2;
            } else if (w[i] == "ppu" && i + 1 < w.size()) {
                ok = parse_float(w[++i], p.ppu) && p.ppu > 0;
            } else {
                ok = false;
            }
        }
        // The picture is opened all the same, so that its rows are not reported one by one as
        // stray lines.
        if (!ok) errors.push_back(where(file, n) + "bad settings in '" + line + "' (pivot X Y, ppu N)");
        for (const auto& q : pictures)
            if (q.name == p.name) p.duplicate = true;
        if (p.duplicate) errors.push_back(where(file, n) + "picture '" + p.name + "' is drawn twice; the first one counts");
        pictures.push_back(std::move(p));
        open = &pictures.back();
    }
    // The last picture may end with the text instead of an empty line.
    close();
    return pictures;
}

std::map<std::string, engine::SpriteRef> parse_sheet(const std::string& text, const std::string& file,
                                                     const Palette& palette, std::vector<std::string>& errors) {
    return pack_pictures(parse_pictures(text, file, palette, errors), palette, file);
}

std::map<std::string, engine::SpriteRef> pack_pictures(const std::vector<Picture>& pictures, const Palette& palette,
                                                       const std::string& texture_name) {
    // Shelf packing, tallest first, with a clear pixel between pictures.
    struct Place {
        const Picture* p;
        int x = 0, y = 0;
    };
    std::vector<Place> order;
    int widest = 0;
    for (const auto& p : pictures) {
        if (p.duplicate || p.rows.empty()) continue;
        order.push_back({&p});
        widest = std::max(widest, p.width());
    }
    // Being stable, the sort keeps pictures of equal height in their given order, so the same
    // input gives the same atlas.
    std::stable_sort(order.begin(), order.end(),
                     [](const Place& a, const Place& b) { return a.p->height() > b.p->height(); });
    // The 2 is a clear pixel on either side of the widest picture, which therefore fits on a shelf
    // of its own at x = 1.
    const int atlas_w = std::max(widest + 2, order.size() > 64 ? 1024 : 256);
    int x = 1, y = 1, shelf = 0;
    for (Place& pl : order) {
        // In an atlas 256 wide, a picture of 60 at x = 200 would need 261, so it starts a new
        // shelf below the tallest picture of this one.
        if (x + pl.p->width() + 1 > atlas_w) {
            x = 1;
            y += shelf + 1;
            shelf = 0;
        }
        pl.x = x;
        pl.y = y;
        x += pl.p->width() + 1;
        shelf = std::max(shelf, pl.p->height());
    }
    const int atlas_h = y + shelf + 1;
    auto tex = std::make_shared<engine::TextureData>();
    tex->name = texture_name;
    tex->width = atlas_w;
    tex->height = atlas_h;
    tex->rgba.assign(static_cast<size_t>(atlas_w) * atlas_h * 4, 0);
    std::map<std::string, engine::SpriteRef> out;
    for (const Place& pl : order) {
        const Picture& p = *pl.p;
        for (int r = 0; r < p.height(); ++r) {
            for (int c = 0; c < p.width(); ++c) {
                const auto it = palette.colours.find(p.rows[r][c]);
                // A key without a colour leaves its pixel at the zeros of the fresh texture, fully
                // transparent.
                if (it == palette.colours.end()) continue;
                std::copy(it->second.begin(), it->second.end(),
                          tex->rgba.begin() + (static_cast<std::ptrdiff_t>(pl.y + r) * atlas_w + pl.x + c) * 4);
            }
        }
        auto s = std::make_shared<engine::Sprite>();
        s->name = p.name;
        s->texture = tex;
        s->rect = {static_cast<float>(pl.x), static_cast<float>(pl.y), static_cast<float>(p.width()),
                   static_cast<float>(p.height())};
        s->pivot = p.pivot;
        s->pixels_per_unit = p.ppu;
        engine::measure_pixels(*s);
        // The duplicate flag is set within one sheet only, so pictures gathered from several
        // sheets need distinct names: of two alike, the one placed later replaces the other.
        out[p.name] = s;
    }
    return out;
}

}  // namespace qx
