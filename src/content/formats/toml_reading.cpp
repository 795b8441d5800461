/*
 * Reads TOML and turns its nodes into checked plain values, stopping at the first fault with a
 * ContentError that names the source and, where known, the line. A caller parses a file or a text,
 * may refuse unknown keys in a table, and then takes values out one by one. The readers of single
 * values treat an absent key as normal, but a value of the wrong type as a fault. Tower patterns
 * come as a picture or a list of pairs, and both end as offsets held to the same board limits.
 */
#include "content/formats/toml_reading.hpp"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>
#include <sstream>

#include "engine/message_text.hpp"

namespace qx::content {

// Always throws. The callers rely on that and use the pointer or value they have just checked
// without a return in between.
void fail(const std::string& source, int line, const std::string& fault) {
    throw ContentError(source + ":" + std::to_string(line) + ": " + fault);
}

int line_of(const toml::node& n) { return static_cast<int>(n.source().begin.line); }

// An absent key has no node and so no position of its own; the caller supplies a line to report
// instead.
int line_of(const toml::node_view<const toml::node>& n, int fallback) {
    return n.node() ? line_of(*n.node()) : fallback;
}


toml::table parse_toml_file(const std::string& path) {
    try {
        return toml::parse_file(path);
    } catch (const toml::parse_error& e) {
        const auto line = static_cast<int>(e.source().begin.line);
        if (line == 0) throw ContentError(path + ": " + engine::one_line(e.description()));
        fail(path, line, engine::one_line(e.description()));
    }
}

// The source only labels the messages; nothing is opened under that name.
toml::table parse_toml_text(std::string_view text, const std::string& source) {
    try {
        return toml::parse(text, source);
    } catch (const toml::parse_error& e) {
        fail(source, static_cast<int>(e.source().begin.line), engine::one_line(e.description()));
    }
}

// Without this check a misspelt key would go unnoticed, because the readers below would just
// return their fallback for the right name.
void check_keys(const toml::table& t, std::initializer_list<std::string_view> allowed, const std::string& source,
                const std::string& what) {
    for (const auto& [key, node] : t) {
        if (std::find(allowed.begin(), allowed.end(), key.str()) != allowed.end()) continue;
        fail(source, line_of(node), "unknown key " + engine::quoted(key.str()) + " in " + what);
    }
}

namespace {

// An offset no tower's cell can reach on a 5 x 4 board, wrapped at the edges or not.
constexpr int kReachX = 4, kReachY = 3;
// The limits are spelled out by hand here and have to change together with kReachX and kReachY.
constexpr const char* kBeyond = " reaches beyond the board (columns -4 to 4, rows -3 to 3)";

// Takes 64-bit values so that a TOML integer is tested before it is narrowed: 4294967297 cast to
// int first would typically become 1 and pass.
bool on_board(int64_t dx, int64_t dy) { return dx >= -kReachX && dx <= kReachX && dy >= -kReachY && dy <= kReachY; }

std::string offset_text(int64_t dx, int64_t dy) { return "[" + std::to_string(dx) + ", " + std::to_string(dy) + "]"; }

// Marks of a pattern picture: the order in which its cells are reached.
int rank_of(char c) {
    // '1' to '9' give 0 to 8 and 'a' to 'w' give 9 to 31, so 'x' and 'O' at 100 come after all of
    // them.
    if (c >= '1' && c <= '9') return c - '1';
    if (c >= 'a' && c <= 'w') return 9 + (c - 'a');
    if (c == 'x' || c == 'O') return 100;
    return -1;
}

// Needs a string node. Cells are words, so columns count words and not characters, and blank lines
// do not count as rows. Offsets run from the tower cell, x to the right and y down the picture:
// the rows ". 1 ." and "2 o x" give [0, -1], [-1, 0], [1, 0].
std::vector<PowerOffset> read_picture(const toml::node& n, const std::string& source, const std::string& what) {
    const std::string text = n.as_string()->get();
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::vector<std::string> row;
        std::string w;
        while (words >> w) row.push_back(w);
        if (!row.empty()) rows.push_back(row);
    }
    int ox = -1, oy = -1;
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const std::string& w = rows[r][c];
            if (w == "o" || w == "O") {
                if (ox >= 0) fail(source, line_of(n), what + " has more than one tower cell 'o'");
                ox = static_cast<int>(c);
                oy = static_cast<int>(r);
            }
        }
    }
    if (ox < 0) fail(source, line_of(n), what + " has no tower cell 'o'");
    struct Mark {
        int rank, order;
        PowerOffset offset;
    };
    std::vector<Mark> marks;
    int order = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const std::string& w = rows[r][c];
            // Only the small 'o' is skipped; 'O' goes on to become a mark at [0, 0], so the
            // tower's own cell is part of the pattern.
            if (w == "." || w == "o") continue;
            const int rank = w.size() == 1 ? rank_of(w[0]) : -1;
            if (rank < 0) fail(source, line_of(n), "unknown mark " + engine::quoted(w) + " in " + what);
            marks.push_back({rank, order++, {static_cast<int>(c) - ox, static_cast<int>(r) - oy}});
        }
    }
    // Marks of equal rank, such as several 'x', stay in reading order, which needs a stable sort.
    std::stable_sort(marks.begin(), marks.end(), [](const Mark& a, const Mark& b) { return a.rank < b.rank; });
    std::vector<PowerOffset> out;
    for (const Mark& m : marks) out.push_back(m.offset);
    return out;
}

}  // namespace

// The order of the result matters: a picture is sorted by its marks, while a list is kept as
// written. An empty list gives an empty pattern.
std::vector<PowerOffset> read_pattern(const toml::node& n, const std::string& source, const std::string& what) {
    if (n.is_string()) {
        std::vector<PowerOffset> out = read_picture(n, source, what);
        for (const PowerOffset& o : out) {
            if (!on_board(o.x, o.y)) fail(source, line_of(n), what + " " + offset_text(o.x, o.y) + kBeyond);
        }
        return out;
    }
    const toml::array* list = n.as_array();
    if (!list) fail(source, line_of(n), what + " must be a picture or a list of [dx, dy] pairs");
    std::vector<PowerOffset> out;
    for (const toml::node& e : *list) {
        const toml::array* pair = e.as_array();
        // The tests run left to right, so the size is known to be 2 before the entries are looked
        // at. A float such as 1.0 is refused too.
        if (!pair || pair->size() != 2 || !(*pair)[0].is_integer() || !(*pair)[1].is_integer()) {
            fail(source, line_of(e), what + " entries must be [dx, dy] pairs of whole numbers");
        }
        const int64_t dx = (*pair)[0].as_integer()->get(), dy = (*pair)[1].as_integer()->get();
        if (!on_board(dx, dy)) fail(source, line_of(e), what + " " + offset_text(dx, dy) + kBeyond);
        out.emplace_back(static_cast<int>(dx), static_cast<int>(dy));
    }
    return out;
}

// Both lo and hi are allowed values, and the range is tested in 64 bits before the cast. The text
// in outside is the whole fault message, not a name to build one from. The fallback is returned as
// it is, without a range test.
int read_int(const toml::table& t, std::string_view key, int fallback, const std::string& source,
             const std::string& what, int lo, int hi, const std::string& outside) {
    const toml::node* n = t.get(key);
    if (!n) return fallback;
    if (!n->is_integer()) fail(source, line_of(*n), std::string(key) + " in " + what + " must be a whole number");
    const int64_t v = n->as_integer()->get();
    if (v < lo || v > hi) fail(source, line_of(*n), outside);
    return static_cast<int>(v);
}

int read_int(const toml::table& t, std::string_view key, int fallback, const std::string& source,
             const std::string& what) {
    constexpr int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    return read_int(t, key, fallback, source, what, lo, hi,
                    std::string(key) + " in " + what + " must be " + std::to_string(lo) + " to " + std::to_string(hi));
}

bool read_bool(const toml::table& t, std::string_view key, bool fallback, const std::string& source,
               const std::string& what) {
    const toml::node* n = t.get(key);
    if (!n) return fallback;
    if (!n->is_boolean()) fail(source, line_of(*n), std::string(key) + " in " + what + " must be true or false");
    return n->as_boolean()->get();
}

// An empty result means that the key is absent, which keeps it apart from a key set to empty text.
std::optional<std::string> read_string(const toml::table& t, std::string_view key, const std::string& source,
                                       const std::string& what) {
    const toml::node* n = t.get(key);
    if (!n) return std::nullopt;
    if (!n->is_string()) fail(source, line_of(*n), std::string(key) + " in " + what + " must be text");
    return n->as_string()->get();
}

}  // namespace qx::content
