// Text drawn with the desktop's fonts: FreeType faces found with fontconfig (a pixel face
// first, Noto where it cannot draw), shaped with HarfBuzz (FreeTypeShaper), laid out and
// drawn by the shared text layout. A pixel face is drawn at whole multiples of its grid,
// unhinted and unsmoothed.
#pragma once

#include <string_view>

#include "platform/text/font_library.hpp"
#include "platform/text/text_layout.hpp"

typedef struct hb_buffer_t hb_buffer_t;

namespace text {

class FreeTypeShaper : public GlyphShaper {
public:
    FreeTypeShaper();
    ~FreeTypeShaper() override;
    FreeTypeShaper(const FreeTypeShaper&) = delete;
    FreeTypeShaper& operator=(const FreeTypeShaper&) = delete;

    bool ok() const override { return fonts_.ok(); }
    const std::string& error() const override { return fonts_.error(); }
    FaceId face_for(char32_t c, bool bold, int px) override { return fonts_.face_for(c, bold, px); }
    FaceId line_face(int px) override { return fonts_.first_face(px); }
    int draw_size(FaceId face, int px) override;
    int pixel_of(FaceId face, int size) override;
    FaceMetrics metrics(FaceId face, int px) override;
    void shape_run(std::u32string_view run, FaceId face, bool bold, int px, std::vector<RunGlyph>& out) override;
    bool coverage(FaceId face, unsigned glyph, bool bold, int px, GlyphCoverage& out) override;

    // The file a face was opened from, and whether its bold is drawn by thickening.
    static const Face& face(FaceId id) { return *static_cast<const Face*>(id); }

private:
    FontLibrary fonts_;
    hb_buffer_t* buffer_ = nullptr;
};

class TextRasterizer {
public:
    static constexpr int kPadding = kTextPadding;

    bool ok() const { return shaper_.ok(); }
    const std::string& error() const { return shaper_.error(); }
    GlyphShaper& shaper() { return shaper_; }

    TextPicture draw(std::string_view markup, engine::Color color, float font_size, float pixel_scale, Align align,
                     bool rich, float wrap_width = 0) {
        return draw_markup(shaper_, markup, color, font_size, pixel_scale, align, rich, wrap_width);
    }
    TextPicture draw_lines(const std::vector<Line>& lines, Align align, float wrap_width_px = 0) {
        return text::draw_lines(shaper_, lines, align, wrap_width_px);
    }

private:
    FreeTypeShaper shaper_;
};

}  // namespace text
