/*
 * Answers shaping and glyph requests from tables baked beforehand, by lookup and scaling. A caller
 * takes a face from face_for or line_face, shapes a run with it, then asks coverage for the glyph
 * indices the run gave. Those face ids are pointers into fonts_.faces, so that table must not
 * change while they are in use. Scaled bitmaps are kept in scaled_ for the next request.
 */
#include "platform/text/baked_shaper.hpp"
#include "platform/text/pixel_grid.hpp"

#include <algorithm>
#include <cmath>

namespace text {

namespace {

// One grey pixel sends a glyph to the smooth path, since repeating partly covered edge pixels
// would show as blocks.
bool whole_pixels(const GlyphCoverage& g) {
    return std::all_of(g.pixels.begin(), g.pixels.end(), [](uint8_t v) { return v == 0 || v == 255; });
}

// Bilinear lookup: whole values of u and v are centres of source pixels, and at u = 1.25 columns 1
// and 2 weigh 0.75 and 0.25.
float sample(const GlyphCoverage& g, float u, float v) {
    const int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
    const float fx = u - static_cast<float>(x0), fy = v - static_cast<float>(y0);
    auto at = [&](int x, int y) -> float {
        if (x < 0 || y < 0 || x >= g.width || y >= g.rows) return 0;
        return g.pixels[static_cast<size_t>(y) * g.width + x];
    };
    return (at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx) * (1 - fy) +
           (at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx) * fy;
}

}  // namespace

GlyphCoverage scale_coverage(const GlyphCoverage& g, float s) {
    if (s == 1 || g.width == 0 || g.rows == 0) return g;
    GlyphCoverage out;
    const float whole = std::round(s);
    if (whole >= 1 && std::fabs(s - whole) < 1e-4f && whole_pixels(g)) {
        // Integer division below picks the source pixel: with k = 2, target columns 0 and 1 both
        // read source column 0.
        const int k = static_cast<int>(whole);
        out.left = g.left * k;
        out.top = g.top * k;
        out.width = g.width * k;
        out.rows = g.rows * k;
        out.pixels.resize(static_cast<size_t>(out.width) * out.rows);
        for (int y = 0; y < out.rows; ++y)
            for (int x = 0; x < out.width; ++x)
                out.pixels[static_cast<size_t>(y) * out.width + x] = g.pixels[static_cast<size_t>(y / k) * g.width + x / k];
        return out;
    }
    // Edges in pen coordinates (x right, y down from the baseline), scaled outwards.
    out.left = static_cast<int>(std::floor(static_cast<float>(g.left) * s));
    // Rounding outwards keeps partly covered border pixels: left 1, width 3 and s 0.5 give edges
    // 0.5 and 2, so columns 0 and 1.
    const int right = static_cast<int>(std::ceil(static_cast<float>(g.left + g.width) * s));
    const int top_down = static_cast<int>(std::floor(static_cast<float>(-g.top) * s));
    const int bottom_down = static_cast<int>(std::ceil(static_cast<float>(g.rows - g.top) * s));
    out.top = -top_down;
    out.width = std::max(1, right - out.left);
    out.rows = std::max(1, bottom_down - top_down);
    out.pixels.assign(static_cast<size_t>(out.width) * out.rows, 0);
    // Shrinking averages every source pixel a target pixel covers; growing interpolates.
    const int taps = s < 1 ? std::max(1, static_cast<int>(std::ceil(1 / s))) : 1;
    for (int y = 0; y < out.rows; ++y) {
        for (int x = 0; x < out.width; ++x) {
            float sum = 0;
            for (int ty = 0; ty < taps; ++ty) {
                for (int tx = 0; tx < taps; ++tx) {
                    const float px = static_cast<float>(out.left + x) + (static_cast<float>(tx) + 0.5f) / taps;
                    const float py = static_cast<float>(top_down + y) + (static_cast<float>(ty) + 0.5f) / taps;
                    // Undoes the scale, then the bitmap's offset from the pen, then half a pixel
                    // because sample counts from pixel centres. Top is added since the first row
                    // lies at y = -top. With s 0.5 and left 2, px 1.25 gives 2.5 - 2 - 0.5 = 0,
                    // the first column.
                    sum += sample(g, px / s - static_cast<float>(g.left) - 0.5f, py / s + static_cast<float>(g.top) - 0.5f);
                }
            }
            const float v = sum / static_cast<float>(taps * taps);
            out.pixels[static_cast<size_t>(y) * out.width + x] = static_cast<uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f));
        }
    }
    return out;
}

BakedShaper::BakedShaper(BakedFonts fonts, std::string error) : fonts_(std::move(fonts)), error_(std::move(error)) {
    if (fonts_.faces.empty() && error_.empty()) error_ = "no baked fonts";
}

// Needs a non-null id from this shaper; the pointer difference is the face number the baked tables
// use.
uint16_t BakedShaper::face_index(FaceId face) const {
    return static_cast<uint16_t>(static_cast<const BakedFace*>(face) - fonts_.faces.data());
}

FaceId BakedShaper::face_for(char32_t c, bool bold, int px) {
    if (fonts_.faces.empty()) return nullptr;
    const bool outline_only = !pixel_face_fits(fonts_.chain_grid, px);
    auto it = fonts_.face_of.find({c, bold, outline_only});
    // A character may be baked in one weight alone; that weight stands in before the line face
    // does.
    if (it == fonts_.face_of.end()) it = fonts_.face_of.find({c, !bold, outline_only});
    if (it == fonts_.face_of.end()) return line_face(px);
    return &fonts_.faces[it->second];
}

FaceId BakedShaper::line_face(int px) {
    if (fonts_.faces.empty()) return nullptr;
    return &fonts_.faces[pixel_face_fits(fonts_.chain_grid, px) ? fonts_.line_face : fonts_.line_face_small];
}

int BakedShaper::draw_size(FaceId id, int px) { return pixel_face_size(face(id).pixel_grid, px); }

int BakedShaper::pixel_of(FaceId id, int size) {
    const int grid = face(id).pixel_grid;
    return grid ? size / grid : 0;
}

FaceMetrics BakedShaper::metrics(FaceId id, int px) {
    const float s = scale_of(id, px);
    const FaceMetrics& m = face(id).metrics;
    return {std::round(m.ascent * s), std::round(m.descent * s)};
}

bool BakedShaper::append_baked(std::u32string_view chars, uint16_t face, bool bold, float scale, unsigned cluster,
                               float& pen, std::vector<RunGlyph>& out) const {
    // A miss is normal here: the baker leaves out longer runs that come out the same as their
    // characters shaped singly.
    auto it = fonts_.runs.find({face, bold, std::u32string(chars)});
    if (it == fonts_.runs.end()) it = fonts_.runs.find({face, !bold, std::u32string(chars)});
    if (it == fonts_.runs.end()) return false;
    for (const RunGlyph& g : it->second) {
        RunGlyph r = g;
        // Baked clusters count from the start of the piece, so cluster 1 of a piece at position 3
        // becomes 4 in the run.
        r.cluster += cluster;
        r.x_advance *= scale;
        r.x_offset *= scale;
        r.y_offset *= scale;
        out.push_back(r);
        pen += r.x_advance;
    }
    return true;
}

void BakedShaper::shape_run(std::u32string_view run, FaceId face, bool bold, int px, std::vector<RunGlyph>& out) {
    if (!face) return;
    const uint16_t f = face_index(face);
    const float scale = scale_of(face, px);
    float pen = 0;
    size_t at = 0;
    while (at < run.size()) {
        // Tries the whole rest first, then drops characters from the end. If only the single
        // digits of "1250" are baked, lengths 4, 3 and 2 fail, "1" is appended, and the search
        // goes on with "250".
        size_t len = run.size() - at;
        while (len > 0 && !append_baked(run.substr(at, len), f, bold, scale, static_cast<unsigned>(at), pen, out)) --len;
        if (len == 0) {
            ++missing_;  // never baked: it takes no room
            len = 1;
        }
        at += len;
    }
}

bool BakedShaper::coverage(FaceId face, unsigned glyph, bool bold, int px, GlyphCoverage& out) {
    const uint16_t f = face_index(face);
    const auto key = std::make_tuple(f, glyph, bold, px);
    // The key holds the weight asked for, even when the bitmap came from the other one, so a
    // repeated request ends here.
    if (auto it = scaled_.find(key); it != scaled_.end()) {
        out = it->second;
        return out.width > 0;
    }
    auto it = fonts_.glyphs.find({f, glyph, bold});
    if (it == fonts_.glyphs.end()) it = fonts_.glyphs.find({f, glyph, !bold});
    if (it == fonts_.glyphs.end() || it->second.width == 0) return false;
    // Sizes come and go with the screen; the cache starts over rather than grow without end.
    if (scaled_.size() > 4096) scaled_.clear();
    out = scaled_[key] = scale_coverage(it->second, scale_of(face, px));
    return out.width > 0;
}

}  // namespace text
