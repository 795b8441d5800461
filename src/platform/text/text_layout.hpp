// Lays rich text out and draws it into an RGBA picture, with whatever fonts a
// GlyphShaper offers: each span cut into runs of one face and shaped, every face of a
// span at the size its line face is drawn at, glyphs drawn in the span's colour (a pixel
// face unsmoothed, its bold a second stroke one of its pixels over), lines stacked from
// the top and each aligned left, centred or right.
// With a width, lines wrap after a space or before a Chinese, Japanese or Korean
// character; a word longer than the width stays whole. Text is always laid out left to
// right: Arabic arrives as display forms already in visual order.
#pragma once

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math.hpp"
#include "engine/render/sprite.hpp"
#include "platform/text/glyph_shaper.hpp"
#include "platform/text/rich_text.hpp"

namespace text {

enum class Align { left, center, right };

// Clear pixels around the text on every side of a picture.
constexpr int kTextPadding = 2;

struct TextPicture {
    std::shared_ptr<engine::TextureData> texture;
    int width = 0, height = 0;  // the used part of the texture, pixels
    // Every glyph came from a pixel face: the picture is to be shown pixel for pixel, on
    // whole screen pixels and without smoothing.
    bool pixel_exact = false;
    // The row (pixels from the top) to stand at the middle of a label's rectangle: the
    // middle of the lines' boxes in the line face, whichever faces drew.
    float middle = 0;
    // Where ink fell: the rectangle of the picture's pixels that are not clear.
    int ink_left = 0, ink_top = 0, ink_right = 0, ink_bottom = 0;
    int ink_width() const { return std::max(0, ink_right - ink_left); }
    int ink_height() const { return std::max(0, ink_bottom - ink_top); }
};

// The pixel size a span of `size` is drawn at.
int span_pixels(float size);

// Runs of characters of one span that one face draws at `px`: [begin, end) with its face.
struct FaceRun {
    size_t begin = 0, end = 0;
    FaceId face = nullptr;
};
std::vector<FaceRun> face_runs(GlyphShaper& fonts, const Span& span, int px);

// `pixel_scale`: pixels per unit of the markup's sizes; `wrap_width` in the same units
// (0: no wrapping).
TextPicture draw_markup(GlyphShaper& fonts, std::string_view markup, engine::Color color, float font_size,
                        float pixel_scale, Align align, bool rich, float wrap_width = 0);
// Draws already parsed lines; sizes in pixels.
TextPicture draw_lines(GlyphShaper& fonts, const std::vector<Line>& lines, Align align, float wrap_width_px = 0);

}  // namespace text
