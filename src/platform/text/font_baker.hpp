// Bakes fonts for a page without a font library: every run of the given texts shaped by
// the desktop's own text code at one reference size, every glyph those runs use, and each
// character of the texts (and of `pieces`, characters put together at run time) on its
// own, in the weights the texts use it in.
#pragma once

#include <string>
#include <vector>

#include "platform/text/baked_fonts.hpp"
#include "platform/text/text_rasterizer.hpp"

namespace text {

struct BakeText {
    std::string markup;
    bool rich = true;
};

struct BakeResult {
    BakedFonts fonts;
    // "U+0915 in \"...\"": characters no face draws (or that do not fit 16 bits).
    std::vector<std::string> missing;
};

BakeResult bake_fonts(FreeTypeShaper& shaper, const std::vector<BakeText>& texts, std::u32string_view pieces, int px);

}  // namespace text
