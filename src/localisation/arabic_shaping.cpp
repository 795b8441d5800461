/*
 * Shapes Arabic text with FriBidi. The UTF-8 input becomes code points, the spaces at both ends
 * are set aside, the middle is joined, shaped and reordered by shape_line(), and the parts are put
 * together and encoded again. Input that is empty, only spaces or refused by FriBidi comes back
 * unchanged.
 */
#include "localisation/arabic_shaping.hpp"

#include <fribidi.h>

#include <vector>

namespace qx {

namespace {

bool is_edge_space(FriBidiChar c) { return c == ' ' || c == '\t' || c == 0x00A0; }

std::vector<FriBidiChar> decode(std::string_view utf8) {
    // A code point takes at least one byte in UTF-8, so the byte count is always room enough;
    // resize() then cuts the buffer to the real length.
    std::vector<FriBidiChar> text(utf8.size() + 1);
    const FriBidiStrIndex n = fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_UTF8, utf8.data(),
                                                         static_cast<FriBidiStrIndex>(utf8.size()), text.data());
    text.resize(static_cast<size_t>(n < 0 ? 0 : n));
    return text;
}

std::string encode(const std::vector<FriBidiChar>& text) {
    if (text.empty()) return {};
    // Four bytes is the longest UTF-8 form of a code point, and one more leaves room for a
    // terminator.
    std::vector<char> out(text.size() * 4 + 1);
    const FriBidiStrIndex n = fribidi_unicode_to_charset(FRIBIDI_CHAR_SET_UTF8, text.data(),
                                                         static_cast<FriBidiStrIndex>(text.size()), out.data());
    return std::string(out.data(), static_cast<size_t>(n < 0 ? 0 : n));
}

// Shapes and reorders one run of text that starts and ends with a non-space.
bool shape_line(std::vector<FriBidiChar>& text) {
    const auto len = static_cast<FriBidiStrIndex>(text.size());
    std::vector<FriBidiCharType> types(text.size());
    std::vector<FriBidiBracketType> brackets(text.size());
    std::vector<FriBidiLevel> levels(text.size());
    std::vector<FriBidiArabicProp> joining(text.size());

    fribidi_get_bidi_types(text.data(), len, types.data());
    // Needs the bidi types from the call above, and the embedding levels in turn need both.
    fribidi_get_bracket_types(text.data(), len, types.data(), brackets.data());
    FriBidiParType direction = FRIBIDI_PAR_RTL;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &direction, levels.data()) == 0) {
        return false;
    }
    // Joining and shaping work on the logical order; the letters' forms depend on their
    // neighbours in reading order.
    fribidi_get_joining_types(text.data(), len, joining.data());
    fribidi_join_arabic(types.data(), len, levels.data(), joining.data());
    const FriBidiFlags flags = FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC;
    fribidi_shape(flags, levels.data(), len, joining.data(), text.data());
    // Must come after shaping, as it puts the text into visual order, where neighbours are no
    // longer those of reading order.
    if (fribidi_reorder_line(flags, types.data(), len, 0, direction, levels.data(), text.data(), nullptr) == 0) {
        return false;
    }
    // A ligature takes the place of its first letter and leaves a filler in the second's.
    std::erase(text, FriBidiChar{FRIBIDI_CHAR_FILL});
    return true;
}

}  // namespace

std::string shape_arabic_for_display(std::string_view logical) {
    std::vector<FriBidiChar> text = decode(logical);
    if (text.empty()) return std::string(logical);
    size_t begin = 0, end = text.size();
    while (begin < end && is_edge_space(text[begin])) ++begin;
    while (end > begin && is_edge_space(text[end - 1])) --end;
    if (begin == end) return std::string(logical);

    std::vector<FriBidiChar> line(text.begin() + static_cast<std::ptrdiff_t>(begin),
                                  text.begin() + static_cast<std::ptrdiff_t>(end));
    if (!shape_line(line)) return std::string(logical);

    // For " السنة" begin is 1 and end is 6: the space is copied first and the five shaped letters
    // follow. Reordered with the letters, it would move to the right end.
    std::vector<FriBidiChar> out(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(begin));
    out.insert(out.end(), line.begin(), line.end());
    out.insert(out.end(), text.begin() + static_cast<std::ptrdiff_t>(end), text.end());
    return encode(out);
}

}  // namespace qx
