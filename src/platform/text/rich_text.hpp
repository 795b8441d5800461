// The markup of rich-text labels: <color=#rrggbb> (or #rrggbbaa, or a few colour names),
// <size=n>, <b>, <i>, each closed by its </tag>. Lines break at '\n'. A tag that is not
// understood stays in the text as it was written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math.hpp"

namespace text {

struct Span {
    std::u32string text;
    engine::Color color;
    float size = 36;
    bool bold = false;
};

using Line = std::vector<Span>;

std::u32string decode_utf8(std::string_view s);

// With `rich` off the markup is plain text.
std::vector<Line> parse_rich_text(std::string_view markup, engine::Color base_color, float base_size, bool rich);

}  // namespace text
