#include "platform/text/text_layout.hpp"

#include <algorithm>
#include <cmath>

namespace text {

namespace {

struct Glyph {
    FaceId face;
    unsigned index;
    int size_px;
    bool bold;
    float x, y_offset;  // pen position and vertical offset, pixels
    engine::Color color;
    float advance = 0;
    float ascent = 0, descent = 0;          // of the glyph's face at its size
    float box_ascent = 0, box_descent = 0;  // of the line face at the span's size
    bool space = false;                     // a space a line may end on
    bool break_before = false;              // a line may start at this glyph
};

// Chinese, Japanese and Korean text breaks between any two characters.
bool breaks_anywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

struct LaidLine {
    std::vector<Glyph> glyphs;
    float width = 0;
    float ascent = 0, descent = 0;  // pixels above and below the baseline
    // The line box of the line face at the line's sizes: what is centred, so that text
    // of every script stands on the baseline Latin text stands on.
    float box_ascent = 0, box_descent = 0;
};

// Puts a glyph's coverage into the picture in `color`, keeping the more opaque of what
// is there and what comes.
void blit(const GlyphCoverage& c, int x0, int y0, engine::Color color, engine::TextureData& tex) {
    const uint8_t r = static_cast<uint8_t>(engine::clamp01(color.r) * 255 + 0.5f);
    const uint8_t g = static_cast<uint8_t>(engine::clamp01(color.g) * 255 + 0.5f);
    const uint8_t b = static_cast<uint8_t>(engine::clamp01(color.b) * 255 + 0.5f);
    const float a = engine::clamp01(color.a);
    for (int row = 0; row < c.rows; ++row) {
        const int y = y0 + row;
        if (y < 0 || y >= tex.height) continue;
        for (int col = 0; col < c.width; ++col) {
            const int x = x0 + col;
            if (x < 0 || x >= tex.width) continue;
            const uint8_t cover = c.pixels[static_cast<size_t>(row) * c.width + col];
            if (!cover) continue;
            uint8_t* p = &tex.rgba[(static_cast<size_t>(y) * tex.width + x) * 4];
            const auto alpha = static_cast<uint8_t>(cover * a + 0.5f);
            if (alpha >= p[3]) {
                p[0] = r;
                p[1] = g;
                p[2] = b;
                p[3] = alpha;
            }
        }
    }
}

}  // namespace

int span_pixels(float size) { return std::clamp(static_cast<int>(std::lround(size)), 1, 512); }

std::vector<FaceRun> face_runs(GlyphShaper& fonts, const Span& span, int px) {
    std::vector<FaceRun> runs;
    size_t start = 0;
    while (start < span.text.size()) {
        FaceId face = fonts.face_for(span.text[start], span.bold, px);
        size_t end = start + 1;
        while (end < span.text.size() && fonts.face_for(span.text[end], span.bold, px) == face) ++end;
        runs.push_back({start, end, face});
        start = end;
    }
    return runs;
}

TextPicture draw_markup(GlyphShaper& fonts, std::string_view markup, engine::Color color, float font_size,
                        float pixel_scale, Align align, bool rich, float wrap_width) {
    std::vector<Line> lines = parse_rich_text(markup, color, font_size, rich);
    for (Line& l : lines)
        for (Span& s : l) s.size *= pixel_scale;
    return draw_lines(fonts, lines, align, wrap_width * pixel_scale);
}

TextPicture draw_lines(GlyphShaper& fonts, const std::vector<Line>& lines, Align align, float wrap_width_px) {
    TextPicture out;
    if (!fonts.ok()) return out;
    // Shape every line of the markup into glyphs.
    std::vector<std::vector<Glyph>> shaped;
    std::vector<std::pair<float, float>> empty_metrics;  // ascent and descent of lines without glyphs
    std::vector<RunGlyph> run;
    for (const Line& line : lines) {
        auto& glyphs = shaped.emplace_back();
        float pen = 0, asc = 0, desc = 0;
        for (const Span& span : line) {
            const int px = span_pixels(span.size);
            // Every face of a span takes the size its line face is drawn at, so that a
            // pixel face's rounding does not set its text apart from the rest.
            const FaceId line_face = fonts.line_face(px);
            const int size = fonts.draw_size(line_face, px);
            const FaceMetrics box = fonts.metrics(line_face, size);
            for (const FaceRun& r : face_runs(fonts, span, px)) {
                run.clear();
                const std::u32string_view chars(span.text.data() + r.begin, r.end - r.begin);
                fonts.shape_run(chars, r.face, span.bold, size, run);
                const FaceMetrics m = fonts.metrics(r.face, size);
                asc = std::max(asc, m.ascent);
                desc = std::max(desc, m.descent);
                for (const RunGlyph& g : run) {
                    const char32_t c = chars[std::min<size_t>(g.cluster, chars.size() - 1)];
                    Glyph gl{r.face, g.index, size, span.bold, pen + g.x_offset, g.y_offset, span.color};
                    gl.advance = g.x_advance;
                    gl.ascent = m.ascent;
                    gl.descent = m.descent;
                    gl.box_ascent = box.ascent;
                    gl.box_descent = box.descent;
                    gl.space = c == U' ' || c == U'\u3000';
                    gl.break_before = breaks_anywhere(c) || (!glyphs.empty() && glyphs.back().space && !gl.space);
                    glyphs.push_back(gl);
                    pen += gl.advance;
                }
            }
        }
        empty_metrics.emplace_back(asc, desc);
    }

    // Wrap, then measure each line.
    std::vector<LaidLine> laid;
    for (size_t li = 0; li < shaped.size(); ++li) {
        const auto& glyphs = shaped[li];
        size_t first = 0;
        do {
            size_t end = glyphs.size();
            if (wrap_width_px > 0) {
                const float origin = first < glyphs.size() ? glyphs[first].x : 0;
                size_t last_break = first;
                for (size_t g = first; g < glyphs.size(); ++g) {
                    if (g > first && glyphs[g].break_before) last_break = g;
                    const float right = glyphs[g].x - origin + glyphs[g].advance;
                    if (right > wrap_width_px && !glyphs[g].space && last_break > first) {
                        end = last_break;
                        break;
                    }
                }
            }
            LaidLine& ll = laid.emplace_back();
            const float origin = first < glyphs.size() ? glyphs[first].x : 0;
            for (size_t g = first; g < end; ++g) {
                Glyph gl = glyphs[g];
                gl.x -= origin;
                ll.glyphs.push_back(gl);
                ll.ascent = std::max(ll.ascent, gl.ascent);
                ll.descent = std::max(ll.descent, gl.descent);
                ll.box_ascent = std::max(ll.box_ascent, gl.box_ascent);
                ll.box_descent = std::max(ll.box_descent, gl.box_descent);
                // Spaces at the end of a wrapped line take no room.
                if (!gl.space || end == glyphs.size()) ll.width = std::max(ll.width, gl.x + gl.advance);
            }
            if (ll.glyphs.empty()) {
                ll.ascent = empty_metrics[li].first;
                ll.descent = empty_metrics[li].second;
                // An empty line keeps the height of the line before it.
                if (ll.ascent == 0 && ll.descent == 0 && laid.size() > 1) {
                    ll.ascent = laid[laid.size() - 2].ascent;
                    ll.descent = laid[laid.size() - 2].descent;
                }
            }
            first = end;
        } while (first < glyphs.size());
    }

    float width = 0, height = 0;
    for (const LaidLine& l : laid) {
        width = std::max(width, l.width);
        height += l.ascent + l.descent;
    }
    const int pad = kTextPadding;
    out.width = static_cast<int>(std::ceil(width)) + pad * 2;
    out.height = std::max(1, static_cast<int>(std::ceil(height)) + pad * 2);
    auto tex = std::make_shared<engine::TextureData>();
    tex->name = "text";
    tex->width = out.width;
    tex->height = out.height;
    tex->rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
    out.pixel_exact = true;

    GlyphCoverage cov;
    float top = pad;
    float box_top = 0, box_bottom = 0;
    for (const LaidLine& l : laid) {
        const float baseline = top + l.ascent;
        if (&l == &laid.front()) box_top = baseline - (l.glyphs.empty() ? l.ascent : l.box_ascent);
        box_bottom = baseline + (l.glyphs.empty() ? l.descent : l.box_descent);
        float left = pad;
        if (align == Align::center) left += (width - l.width) / 2;
        else if (align == Align::right) left += width - l.width;
        for (const Glyph& g : l.glyphs) {
            if (!fonts.coverage(g.face, g.index, g.bold, g.size_px, cov)) continue;
            const int pixel = fonts.pixel_of(g.face, g.size_px);
            if (!pixel) out.pixel_exact = false;
            const int x0 = static_cast<int>(std::lround(left + g.x)) + cov.left;
            const int y0 = static_cast<int>(std::lround(baseline - g.y_offset)) - cov.top;
            blit(cov, x0, y0, g.color, *tex);
            // Bold in a pixel face: the glyph again, one of its pixels to the right.
            if (pixel && g.bold) blit(cov, x0 + pixel, y0, g.color, *tex);
        }
        top += l.ascent + l.descent;
    }
    out.middle = laid.empty() ? out.height / 2.0f : (box_top + box_bottom) / 2;
    // The ink's rectangle.
    out.ink_left = out.width, out.ink_top = out.height;
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            if (!tex->rgba[(static_cast<size_t>(y) * out.width + x) * 4 + 3]) continue;
            out.ink_left = std::min(out.ink_left, x);
            out.ink_right = std::max(out.ink_right, x + 1);
            out.ink_top = std::min(out.ink_top, y);
            out.ink_bottom = std::max(out.ink_bottom, y + 1);
        }
    out.texture = std::move(tex);
    return out;
}

}  // namespace text
