// Labels on the desktop are drawn with the fonts fontconfig finds.
#include "platform/gl/label_texts.hpp"
#include "platform/text/text_rasterizer.hpp"

namespace gl {

LabelTexts::LabelTexts() : LabelTexts(std::make_unique<text::FreeTypeShaper>()) {}

}  // namespace gl
