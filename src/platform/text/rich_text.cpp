/*
 * Turns a label's markup into lines of spans, each span a stretch of characters with one colour,
 * size and weight. The text is decoded from UTF-8 first, then scanned once: a tag that is
 * understood changes the current style, and other characters go into the last line under that
 * style. The style is two stacks, for colour and size, and a depth counter for bold, so tags may
 * nest and a closing tag brings back what was there before.
 */
#include "platform/text/rich_text.hpp"

#include <charconv>
#include <optional>

#include "engine/parse_number.hpp"

namespace text {

// Malformed input does not stop the decoding: a bad lead byte, a missing continuation byte or a
// sequence cut off by the end costs one byte, and reading resumes at the next. The bytes E2 82 41
// give two replacement marks and then A.
std::u32string decode_utf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1f) : len == 3 ? (b & 0x0f) : (b & 0x07);
        bool ok = len > 0 && i + len <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            ok = (c & 0xc0) == 0x80;
            cp = (cp << 6) | (c & 0x3f);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');  // a broken byte shows as the replacement mark
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(len);
    }
    return out;
}

namespace {

std::optional<engine::Color> parse_colour(std::string_view v) {
    if (!v.empty() && v.front() == '"' && v.back() == '"' && v.size() >= 2) v = v.substr(1, v.size() - 2);
    struct Named {
        std::string_view name;
        engine::Color c;
    };
    static constexpr Named kNames[] = {{"white", {1, 1, 1}},    {"black", {0, 0, 0}},     {"red", {1, 0, 0}},
                                       {"green", {0, 0.5f, 0}}, {"blue", {0, 0, 1}},      {"yellow", {1, 0.92f, 0.016f}},
                                       {"orange", {1, 0.65f, 0}}, {"grey", {0.5f, 0.5f, 0.5f}}};
    for (const auto& n : kNames)
        if (v == n.name) return n.c;
    if (v.empty() || v[0] != '#' || (v.size() != 7 && v.size() != 9)) return std::nullopt;
    float ch[4] = {1, 1, 1, 1};
    // Six digits fill three channels and leave alpha at 1; eight fill alpha too. #ff8000 gives 1,
    // 128/255 and 0. Both digits of a pair must be read, so #1g0000 is refused.
    for (size_t k = 0; k * 2 + 1 < v.size(); ++k) {
        unsigned x = 0;
        const char* first = v.data() + 1 + k * 2;
        const auto [p, ec] = std::from_chars(first, first + 2, x, 16);
        if (ec != std::errc{} || p != first + 2) return std::nullopt;
        ch[k] = static_cast<float>(x) / 255.0f;
    }
    return engine::Color{ch[0], ch[1], ch[2], ch[3]};
}

}  // namespace

std::vector<Line> parse_rich_text(std::string_view markup, engine::Color base_color, float base_size, bool rich) {
    std::vector<Line> lines(1);
    std::vector<engine::Color> colours{base_color};
    std::vector<float> sizes{base_size};
    int bold = 0;
    // There is a last line to write to even at the start, because lines begins with one empty
    // line. A newline leaves the stacks alone, so the style carries over.
    auto put = [&](std::u32string_view t) {
        for (char32_t c : t) {
            if (c == U'\n') {
                lines.emplace_back();
                continue;
            }
            Line& line = lines.back();
            const engine::Color col = colours.back();
            const float size = sizes.back();
            if (line.empty() || line.back().color != col || line.back().size != size || line.back().bold != (bold > 0))
                line.push_back({{}, col, size, bold > 0});
            line.back().text.push_back(c);
        }
    };
    // A tag is understood or it is text.
    auto tag = [&](std::string_view t) -> bool {
        if (t == "b") return ++bold, true;
        if (t == "/b") return bold = bold > 0 ? bold - 1 : 0, true;
        if (t == "i" || t == "/i") return true;  // no italic faces; the text stays upright
        if (t == "/color") {
            // The base colour at the bottom stays, so a stray closing tag is swallowed without
            // effect and back() has a value.
            if (colours.size() > 1) colours.pop_back();
            return true;
        }
        if (t == "/size") {
            if (sizes.size() > 1) sizes.pop_back();
            return true;
        }
        if (t.substr(0, 6) == "color=") {
            auto c = parse_colour(t.substr(6));
            if (!c) return false;
            colours.push_back(*c);
            return true;
        }
        if (t.substr(0, 5) == "size=") {
            std::string_view v = t.substr(5);
            if (!v.empty() && v.back() == '%') v.remove_suffix(1);
            float n = 0;
            if (!engine::parse_number(v, n) || n <= 0) return false;
            // A percentage is of the size in force, not of the base size: 50% inside 50% of 36
            // gives 9.
            sizes.push_back(t.back() == '%' ? sizes.back() * n / 100 : n);
            return true;
        }
        return false;
    };
    const std::u32string all = decode_utf8(markup);
    size_t i = 0;
    while (i < all.size()) {
        if (rich && all[i] == U'<') {
            const size_t close = all.find(U'>', i + 1);
            if (close != std::u32string::npos) {
                std::string name;
                bool ascii = true;
                for (size_t k = i + 1; k < close; ++k) {
                    // The cast below keeps only the low byte, so U+0162 would turn into b and
                    // match a tag; the flag keeps such names as text.
                    if (all[k] > 0x7f) ascii = false;
                    name.push_back(static_cast<char>(all[k]));
                }
                if (ascii && tag(name)) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only one character is taken, so after a stray opening bracket a tag that follows
        // directly is still found.
        put(std::u32string_view(all).substr(i, 1));
        ++i;
    }
    return lines;
}

}  // namespace text
