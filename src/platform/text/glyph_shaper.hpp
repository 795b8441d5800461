// What laying text out needs of fonts, whoever provides them: the face a character is
// drawn with at a size, the face whose line box places a line, the size a face is drawn
// at (a pixel face only at whole multiples of its grid), a face's height, the glyphs of a
// run of characters one face draws, and a glyph's coverage. The desktop answers with
// FreeType and HarfBuzz (FreeTypeShaper); the web page answers from what the text baker
// made with the same code (BakedShaper).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace text {

using FaceId = const void*;  // opaque to the layout; never none for a known character

struct FaceMetrics {
    float ascent = 0, descent = 0;  // pixels above and below the baseline
};

// One glyph of a shaped run; pixels at the run's size.
struct RunGlyph {
    unsigned index = 0;    // the glyph in its face
    unsigned cluster = 0;  // the run character it came from
    float x_advance = 0, x_offset = 0, y_offset = 0;
};

// Coverage of one glyph, rows from the top; `left` and `top` place its top-left corner
// from the pen position on the baseline (top counts upwards). A pixel face's coverage is
// all or nothing.
struct GlyphCoverage {
    std::vector<uint8_t> pixels;
    int width = 0, rows = 0;
    int left = 0, top = 0;
};

class GlyphShaper {
public:
    virtual ~GlyphShaper() = default;
    virtual bool ok() const = 0;
    virtual const std::string& error() const = 0;
    // The face to draw `c` with at `px` pixels.
    virtual FaceId face_for(char32_t c, bool bold, int px) = 0;
    // The first face that draws at `px`: its line box places every script's text, and
    // the size it is drawn at is the one every face of a span takes.
    virtual FaceId line_face(int px) = 0;
    // The size `face` is drawn at for `px`: `px`, or for a pixel face the nearest whole
    // multiple of its grid (at least one).
    virtual int draw_size(FaceId face, int px) = 0;
    // How many screen pixels one pixel of a pixel face takes at `size`; 0 for an outline
    // face.
    virtual int pixel_of(FaceId face, int size) = 0;
    virtual FaceMetrics metrics(FaceId face, int px) = 0;
    // Shapes characters that all take `face`, left to right.
    virtual void shape_run(std::u32string_view run, FaceId face, bool bold, int px, std::vector<RunGlyph>& out) = 0;
    // False when the glyph draws nothing.
    virtual bool coverage(FaceId face, unsigned glyph, bool bold, int px, GlyphCoverage& out) = 0;
};

}  // namespace text
