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
    float x, y_offset;  // pen position and vertical offset, pixels
    engine::Color color;
    float advance = 0;
    float ascent = 0, descent = 0;  // of the glyph's face at its size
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
};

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
                Face* face = fonts_.face_for(span.text[start], span.bold);
                size_t end = start + 1;
                while (end < span.text.size() && fonts_.face_for(span.text[end], span.bold) == face) ++end;
                set_size(*face, px);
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
                    Glyph gl{face, info[g].codepoint, px, pen + pos[g].x_offset / 64.0f, pos[g].y_offset / 64.0f,
                             span.color};
                    gl.advance = pos[g].x_advance / 64.0f;
                    gl.ascent = m.ascender / 64.0f;
                    gl.descent = -m.descender / 64.0f;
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
    const int pad = 2;
    out.width = static_cast<int>(std::ceil(width)) + pad * 2;
    out.height = std::max(1, static_cast<int>(std::ceil(height)) + pad * 2);
    auto tex = std::make_shared<engine::TextureData>();
    tex->name = "text";
    tex->width = out.width;
    tex->height = out.height;
    tex->rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);

    float top = pad;
    for (const LaidLine& l : laid) {
        const float baseline = top + l.ascent;
        float left = pad;
        if (align == Align::center) left += (width - l.width) / 2;
        else if (align == Align::right) left += width - l.width;
        for (const Glyph& g : l.glyphs) {
            set_size(*g.face, g.size_px);
            if (FT_Load_Glyph(g.face->ft, g.index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) continue;
            FT_GlyphSlot slot = g.face->ft->glyph;
            if (g.face->synthetic_bold && slot->format == FT_GLYPH_FORMAT_OUTLINE)
                FT_Outline_Embolden(&slot->outline, std::max<FT_Pos>(64, g.size_px * 3));
            if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) continue;
            const FT_Bitmap& bm = slot->bitmap;
            const int x0 = static_cast<int>(std::lround(left + g.x)) + slot->bitmap_left;
            const int y0 = static_cast<int>(std::lround(baseline - g.y_offset)) - slot->bitmap_top;
            const uint8_t r = static_cast<uint8_t>(engine::clamp01(g.color.r) * 255 + 0.5f);
            const uint8_t gr = static_cast<uint8_t>(engine::clamp01(g.color.g) * 255 + 0.5f);
            const uint8_t b = static_cast<uint8_t>(engine::clamp01(g.color.b) * 255 + 0.5f);
            const float a = engine::clamp01(g.color.a);
            for (unsigned row = 0; row < bm.rows; ++row) {
                const int y = y0 + static_cast<int>(row);
                if (y < 0 || y >= out.height) continue;
                for (unsigned col = 0; col < bm.width; ++col) {
                    const int x = x0 + static_cast<int>(col);
                    if (x < 0 || x >= out.width) continue;
                    const uint8_t cover = bm.buffer[row * static_cast<unsigned>(std::abs(bm.pitch)) + col];
                    if (!cover) continue;
                    uint8_t* p = &tex->rgba[(static_cast<size_t>(y) * out.width + x) * 4];
                    const auto alpha = static_cast<uint8_t>(cover * a + 0.5f);
                    if (alpha >= p[3]) {
                        p[0] = r;
                        p[1] = gr;
                        p[2] = b;
                        p[3] = alpha;
                    }
                }
            }
        }
        top += l.ascent + l.descent;
    }
    out.texture = std::move(tex);
    return out;
}

}  // namespace text
