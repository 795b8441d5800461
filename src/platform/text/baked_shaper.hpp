// Fonts for a page with no font library: BakedFonts at its faces' reference sizes, scaled
// to the size asked for (a pixel face only ever by whole multiples of its grid). A run of characters found whole is drawn as the baker shaped it; one
// that was not baked (a number put together at run time) is made of the longest baked
// pieces, down to single characters. Coverage is scaled smoothly, or by repeating pixels
// when a face is drawn in whole pixels and the size is a whole multiple of the baked one.
#pragma once

#include <map>
#include <string>
#include <tuple>

#include "platform/text/baked_fonts.hpp"
#include "platform/text/glyph_shaper.hpp"

namespace text {

class BakedShaper : public GlyphShaper {
public:
    // An empty BakedFonts draws nothing and says why in error().
    BakedShaper(BakedFonts fonts, std::string error = "");

    bool ok() const override { return !fonts_.faces.empty(); }
    const std::string& error() const override { return error_; }
    FaceId face_for(char32_t c, bool bold, int px) override;
    FaceId line_face(int px) override;
    int draw_size(FaceId face, int px) override;
    int pixel_of(FaceId face, int size) override;
    FaceMetrics metrics(FaceId face, int px) override;
    void shape_run(std::u32string_view run, FaceId face, bool bold, int px, std::vector<RunGlyph>& out) override;
    bool coverage(FaceId face, unsigned glyph, bool bold, int px, GlyphCoverage& out) override;

    // Characters drawn that were never baked, for the page's log.
    size_t missing_count() const { return missing_; }

private:
    uint16_t face_index(FaceId face) const;
    const BakedFace& face(FaceId id) const { return *static_cast<const BakedFace*>(id); }
    float scale_of(FaceId id, int px) const {
        return static_cast<float>(px) / static_cast<float>(face(id).reference_px);
    }
    // Appends the baked run `chars`, false when it was not baked.
    bool append_baked(std::u32string_view chars, uint16_t face, bool bold, float scale, unsigned cluster, float& pen,
                      std::vector<RunGlyph>& out) const;

    BakedFonts fonts_;
    std::string error_;
    std::map<std::tuple<uint16_t, unsigned, bool, int>, GlyphCoverage> scaled_;
    size_t missing_ = 0;
};

// `glyph` at `scale` times its size: smooth, or pixels repeated for whole-pixel faces at
// whole multiples.
GlyphCoverage scale_coverage(const GlyphCoverage& glyph, float scale);

}  // namespace text
