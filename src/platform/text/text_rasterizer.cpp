#include "platform/text/text_rasterizer.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cmath>

namespace text {

namespace {

struct Glyph {
    Face* face;
    unsigned index;
    int size_px;
    bool bold;
    float x, y_offset;  // pen position and vertical offset, pixels
    engine::Color color;
    float advance = 0;
    float ascent = 0, descent = 0;  // of the glyph's face at its size
    float box_ascent = 0, box_descent = 0;  // of the first face of the chain at the span's size
    bool space = false;             // a space a line may end on
    bool break_before = false;      // a line may start at this glyph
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
    // The line box of the first face of the chain at the line's sizes: what is centred,
    // so that text of every script stands on the baseline Latin text stands on.
    float box_ascent = 0, box_descent = 0;
};

// A pixel face is drawn at the whole multiple of its grid nearest the size asked for
// (at least one), so each of its pixels is a square of whole screen pixels.
int face_size(const Face& f, int px) {
    if (!f.pixel_grid) return px;
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(px) / f.pixel_grid))) * f.pixel_grid;
}

// Puts a glyph's coverage (grey or one bit a pixel) into the picture in `color`, keeping
// the more opaque of what is there and what comes.
void blit(const FT_Bitmap& bm, int x0, int y0, engine::Color color, engine::TextureData& tex) {
    const uint8_t r = static_cast<uint8_t>(engine::clamp01(color.r) * 255 + 0.5f);
    const uint8_t g = static_cast<uint8_t>(engine::clamp01(color.g) * 255 + 0.5f);
    const uint8_t b = static_cast<uint8_t>(engine::clamp01(color.b) * 255 + 0.5f);
    const float a = engine::clamp01(color.a);
    for (unsigned row = 0; row < bm.rows; ++row) {
        const int y = y0 + static_cast<int>(row);
        if (y < 0 || y >= tex.height) continue;
        const uint8_t* bits = bm.buffer + row * static_cast<unsigned>(std::abs(bm.pitch));
        for (unsigned col = 0; col < bm.width; ++col) {
            const int x = x0 + static_cast<int>(col);
            if (x < 0 || x >= tex.width) continue;
            const uint8_t cover =
                bm.pixel_mode == FT_PIXEL_MODE_MONO ? ((bits[col / 8] >> (7 - col % 8)) & 1 ? 255 : 0) : bits[col];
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

void set_size(Face& f, int px) {
    if (f.ft->size && f.ft->size->metrics.y_ppem == px) return;
    FT_Set_Pixel_Sizes(f.ft, 0, static_cast<FT_UInt>(px));
    hb_ft_font_changed(f.hb);
}

}  // namespace

TextPicture TextRasterizer::draw(std::string_view markup, engine::Color color, float font_size, float pixel_scale,
                                 Align align, bool rich, float wrap_width) {
    std::vector<Line> lines = parse_rich_text(markup, color, font_size, rich);
    for (Line& l : lines)
        for (Span& s : l) s.size *= pixel_scale;
    return draw_lines(lines, align, wrap_width * pixel_scale);
}

TextPicture TextRasterizer::draw_lines(const std::vector<Line>& lines, Align align, float wrap_width_px) {
    TextPicture out;
    if (!fonts_.ok()) return out;
    // Shape every line of the markup into glyphs.
    std::vector<std::vector<Glyph>> shaped;
    std::vector<std::pair<float, float>> empty_metrics;  // ascent and descent of lines without glyphs
    hb_buffer_t* buf = hb_buffer_create();
    for (const Line& line : lines) {
        auto& glyphs = shaped.emplace_back();
        float pen = 0, asc = 0, desc = 0;
        for (const Span& span : line) {
            const int px = std::clamp(static_cast<int>(std::lround(span.size)), 1, 512);
            // Runs of characters that one face draws.
            size_t start = 0;
            while (start < span.text.size()) {
                Face* face = fonts_.face_for(span.text[start], span.bold, px);
                size_t end = start + 1;
                while (end < span.text.size() && fonts_.face_for(span.text[end], span.bold, px) == face) ++end;
                Face& first_face = *fonts_.first_face(px);
                // Every face of a span takes the size the first face is drawn at, so that
                // a pixel face's rounding does not set its text apart from the rest.
                const int size = face_size(first_face, px);
                set_size(first_face, size);
                const FT_Size_Metrics& box = first_face.ft->size->metrics;
                const float box_ascent = box.ascender / 64.0f, box_descent = -box.descender / 64.0f;
                set_size(*face, size);
                hb_buffer_reset(buf);
                hb_buffer_add_utf32(buf, reinterpret_cast<const uint32_t*>(span.text.data()),
                                    static_cast<int>(span.text.size()), static_cast<unsigned>(start),
                                    static_cast<int>(end - start));
                hb_buffer_guess_segment_properties(buf);
                hb_buffer_set_direction(buf, HB_DIRECTION_LTR);
                hb_shape(face->hb, buf, nullptr, 0);
                unsigned n = 0;
                const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &n);
                const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &n);
                const FT_Size_Metrics& m = face->ft->size->metrics;
                asc = std::max(asc, m.ascender / 64.0f);
                desc = std::max(desc, -m.descender / 64.0f);
                for (unsigned g = 0; g < n; ++g) {
                    const char32_t c = span.text[std::min<size_t>(info[g].cluster, span.text.size() - 1)];
                    Glyph gl{face, info[g].codepoint, size, span.bold, pen + pos[g].x_offset / 64.0f,
                             pos[g].y_offset / 64.0f, span.color};
                    gl.advance = pos[g].x_advance / 64.0f;
                    gl.ascent = m.ascender / 64.0f;
                    gl.descent = -m.descender / 64.0f;
                    gl.box_ascent = box_ascent;
                    gl.box_descent = box_descent;
                    gl.space = c == U' ' || c == U'\u3000';
                    gl.break_before = breaks_anywhere(c) || (!glyphs.empty() && glyphs.back().space && !gl.space);
                    glyphs.push_back(gl);
                    pen += gl.advance;
                }
                start = end;
            }
        }
        empty_metrics.emplace_back(asc, desc);
    }
    hb_buffer_destroy(buf);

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
    const int pad = kPadding;
    out.width = static_cast<int>(std::ceil(width)) + pad * 2;
    out.height = std::max(1, static_cast<int>(std::ceil(height)) + pad * 2);
    auto tex = std::make_shared<engine::TextureData>();
    tex->name = "text";
    tex->width = out.width;
    tex->height = out.height;
    tex->rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
    out.pixel_exact = true;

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
            set_size(*g.face, g.size_px);
            // A pixel face's squares already stand on whole pixels: no hinting, no smoothing.
            const int pixel = g.face->pixel_grid ? g.size_px / g.face->pixel_grid : 0;
            const FT_Int32 load = pixel ? FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_MONO
                                        : FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP;
            if (FT_Load_Glyph(g.face->ft, g.index, load) != 0) continue;
            FT_GlyphSlot slot = g.face->ft->glyph;
            if (g.face->synthetic_bold && slot->format == FT_GLYPH_FORMAT_OUTLINE)
                FT_Outline_Embolden(&slot->outline, std::max<FT_Pos>(64, g.size_px * 3));
            if (FT_Render_Glyph(slot, pixel ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0) continue;
            if (!pixel) out.pixel_exact = false;
            const FT_Bitmap& bm = slot->bitmap;
            const int x0 = static_cast<int>(std::lround(left + g.x)) + slot->bitmap_left;
            const int y0 = static_cast<int>(std::lround(baseline - g.y_offset)) - slot->bitmap_top;
            blit(slot->bitmap, x0, y0, g.color, *tex);
            // Bold in a pixel face: the glyph again, one of its pixels to the right.
            if (pixel && g.bold) blit(slot->bitmap, x0 + pixel, y0, g.color, *tex);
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
