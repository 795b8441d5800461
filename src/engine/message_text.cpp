/*
 * Turns outside text into part of a single printable line by copying it byte by byte and writing
 * control characters as visible escapes. Both public functions share one helper and differ only in
 * the quotes.
 */
#include "engine/message_text.hpp"

namespace engine {

namespace {

// `max` counts bytes of the input, not of the output, so escapes can make the result longer than
// `max`. With `max` 60 and a two-byte character at bytes 59 and 60, the cut moves back to 59.
void escape_into(std::string& out, std::string_view text, std::size_t max) {
    static const char* const kHex = "0123456789abcdef";
    std::size_t end = text.size();
    if (end > max) {
        end = max;
        // Back to the start of a UTF-8 character, so the cut leaves no broken one.
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    }
    for (std::size_t i = 0; i < end; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // C1 controls in UTF-8 (U+0080 to U+009F) steer some terminals as well.
        const bool c1 = c == 0xC2 && i + 1 < end && static_cast<unsigned char>(text[i + 1]) < 0xA0 &&
                        static_cast<unsigned char>(text[i + 1]) >= 0x80;
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else if (c1) {
            // Advancing `i` here consumes the second byte, which would otherwise be copied raw on
            // the next pass.
            const auto d = static_cast<unsigned char>(text[++i]);
            out += "\\u00";
            out += kHex[d >> 4];
            out += kHex[d & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (end < text.size()) out += "…";
}

}  // namespace

std::string quoted(std::string_view text, std::size_t max) {
    std::string out = "'";
    escape_into(out, text, max);
    return out + "'";
}

std::string one_line(std::string_view text, std::size_t max) {
    std::string out;
    escape_into(out, text, max);
    return out;
}

}  // namespace engine
