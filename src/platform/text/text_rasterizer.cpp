/*
 * Answers the layout's questions with FreeType for metrics and coverage and HarfBuzz for shaping.
 * A FaceId is a pointer to a Face, whose one current size is shared by the calls, so metrics,
 * shape_run and coverage each set the size they are given before reading anything. Both libraries
 * measure in 1/64 pixel here, and the results are handed on in pixels.
 */
#include "platform/text/text_rasterizer.hpp"
#include "platform/text/pixel_grid.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace text {

namespace {

Face& mutable_face(FaceId id) { return *static_cast<Face*>(const_cast<void*>(id)); }

// HarfBuzz's font takes its scale from the FreeType face, so it must be told of a change;
// otherwise advances would still be those of the old size.
void set_size(Face& f, int px) {
    if (f.ft->size && f.ft->size->metrics.y_ppem == px) return;
    FT_Set_Pixel_Sizes(f.ft, 0, static_cast<FT_UInt>(px));
    hb_ft_font_changed(f.hb);
}

}  // namespace

FreeTypeShaper::FreeTypeShaper() : buffer_(hb_buffer_create()) {}

FreeTypeShaper::~FreeTypeShaper() { hb_buffer_destroy(buffer_); }

int FreeTypeShaper::draw_size(FaceId id, int px) { return pixel_face_size(face(id).pixel_grid, px); }

int FreeTypeShaper::pixel_of(FaceId id, int size) {
    const Face& f = face(id);
    return f.pixel_grid ? size / f.pixel_grid : 0;
}

FaceMetrics FreeTypeShaper::metrics(FaceId id, int px) {
    Face& f = mutable_face(id);
    set_size(f, px);
    // FreeType's descender is negative below the baseline, so -256 becomes a descent of 4 pixels.
    const FT_Size_Metrics& m = f.ft->size->metrics;
    return {m.ascender / 64.0f, -m.descender / 64.0f};
}

void FreeTypeShaper::shape_run(std::u32string_view run, FaceId id, bool, int px, std::vector<RunGlyph>& out) {
    Face& f = mutable_face(id);
    set_size(f, px);
    hb_buffer_reset(buffer_);
    // With an item offset of 0 the clusters are indices into run, which draw_lines uses to look
    // the character up.
    hb_buffer_add_utf32(buffer_, reinterpret_cast<const uint32_t*>(run.data()), static_cast<int>(run.size()), 0,
                        static_cast<int>(run.size()));
    hb_buffer_guess_segment_properties(buffer_);
    // The guess above fills in script and language but would have Arabic run right to left; its
    // text arrives in visual order, so the direction is forced.
    hb_buffer_set_direction(buffer_, HB_DIRECTION_LTR);
    hb_shape(f.hb, buffer_, nullptr, 0);
    unsigned n = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer_, &n);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer_, &n);
    for (unsigned g = 0; g < n; ++g)
        out.push_back({info[g].codepoint, info[g].cluster, pos[g].x_advance / 64.0f, pos[g].x_offset / 64.0f,
                       pos[g].y_offset / 64.0f});
}

bool FreeTypeShaper::coverage(FaceId id, unsigned glyph, bool, int px, GlyphCoverage& out) {
    Face& f = mutable_face(id);
    set_size(f, px);
    // A pixel face's squares already stand on whole pixels: no hinting, no smoothing.
    const bool pixel = pixel_of(id, px) > 0;
    const FT_Int32 load = pixel ? FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_MONO
                                : FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP;
    if (FT_Load_Glyph(f.ft, glyph, load) != 0) return false;
    FT_GlyphSlot slot = f.ft->glyph;
    // The strength is in 1/64 pixel: 64, one pixel, up to size 21, then growing, as 72 (1.125
    // pixels) at size 24.
    if (f.synthetic_bold && slot->format == FT_GLYPH_FORMAT_OUTLINE)
        FT_Outline_Embolden(&slot->outline, std::max<FT_Pos>(64, px * 3));
    if (FT_Render_Glyph(slot, pixel ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0) return false;
    const FT_Bitmap& bm = slot->bitmap;
    out.width = static_cast<int>(bm.width);
    out.rows = static_cast<int>(bm.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.pixels.resize(static_cast<size_t>(out.width) * out.rows);
    for (int row = 0; row < out.rows; ++row) {
        const uint8_t* bits = bm.buffer + row * std::abs(bm.pitch);
        // A mono bitmap packs eight pixels to a byte, leftmost in the highest bit: column 10 is
        // bit 5 of byte 1.
        for (int col = 0; col < out.width; ++col)
            out.pixels[static_cast<size_t>(row) * out.width + col] =
                bm.pixel_mode == FT_PIXEL_MODE_MONO ? ((bits[col / 8] >> (7 - col % 8)) & 1 ? 255 : 0) : bits[col];
    }
    return out.width > 0 && out.rows > 0;
}

}  // namespace text
