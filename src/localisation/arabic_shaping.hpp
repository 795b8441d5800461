// Turns Arabic text from logical order into the form a left-to-right label draws as is:
// each letter in the presentation form its neighbours call for (initial, medial, final,
// isolated, lam-alef ligatures) and the whole in visual order.
//
// The text is laid out as one right-to-left line. Spaces at either end stay where they
// are, so a piece that is glued to other text ("7" + " السنة") keeps its gap on the side
// it was written on.
#pragma once

#include <string>
#include <string_view>

namespace qx {

// UTF-8 in, UTF-8 out.
std::string shape_arabic_for_display(std::string_view logical);

}  // namespace qx
