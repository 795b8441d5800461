/*
 * Turns the winning lines of a full search into a table that answers hints by lookup. BakeLines
 * fills one level's entry, WriteLinesBook and ReadLinesBook carry a book of entries through text,
 * and LinesFor then picks the set for the player's marks, from which NextWinningMove takes the
 * hint. The sets are keyed by the heeded mark bits alone, so baking and lookup must agree on that
 * mask.
 */
#include "content/search/winning_lines.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <limits>

#include "content/formats/level_file.hpp"
#include "content/formats/toml_reading.hpp"

namespace qx::content {

namespace {

// Column first, then row: (2, 5) comes before (3, 0).
bool Before(const Cell& a, const Cell& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; }

// The whole numbers of one line of text, commas counting as spaces; false at anything else.
bool Numbers(const std::string& text, size_t from, std::vector<long>& out) {
    out.clear();
    const char* p = text.c_str() + from;
    for (;;) {
        while (*p == ' ' || *p == ',' || *p == '\t' || *p == '\r') ++p;
        if (!*p) return true;
        char* end = nullptr;
        errno = 0;
        const long v = std::strtol(p, &end, 10);
        // strtol reports overflow only through errno, hence the reset before each call. The upper
        // bound lets the reader cast to int without loss. In "1.5" the 1 is read, then ".5" yields
        // no digits and the text is refused.
        if (end == p || errno != 0 || v < 0 || v > std::numeric_limits<int>::max()) return false;
        out.push_back(v);
        p = end;
    }
}

}  // namespace

std::optional<Cell> NextWinningMove(const std::vector<Line>& lines, const std::vector<Cell>& from) {
    std::optional<Cell> best;
    for (const Line& line : lines) {
        // The length test comes first: it keeps std::equal within the line and guarantees that a
        // next move exists. A line equal to `from` is already finished and offers none.
        if (line.size() <= from.size() || !std::equal(from.begin(), from.end(), line.begin())) continue;
        const Cell& next = line[from.size()];
        if (!best || Before(next, *best)) best = next;
    }
    return best;
}

const std::vector<Line>* LinesFor(const LevelLines& level, const ProgressMarks& marks) {
    // With marks 5 and heeded bits 4 the key is 4; unmasked, the 1 would miss the entry. The
    // pointer returned points into `level`, and an empty set is not the same as null: it says that
    // no line wins.
    const auto it = level.lines.find(MarkBits(marks, level.level) & level.heeded);
    return it == level.lines.end() ? nullptr : &it->second;
}

LevelLines BakeLines(const std::filesystem::path& file, std::shared_ptr<const GameContent> content) {
    const LevelData data = LevelFile::load(file.string());
    LevelLines out;
    out.level = data.settings.level;
    out.heeded = MarksHeeded(data);
    for (unsigned bits = 0; bits <= out.heeded; ++bits) {
        // Only subsets of the heeded bits are played: for 12 these are 0, 4, 8 and 12. A level
        // that heeds nothing is searched once, with 0.
        if ((bits & ~out.heeded) != 0) continue;
        const LevelPlayer player(file, content, MarksOfBits(bits, out.level));
        SearchLimits every;
        every.maxNodes = std::numeric_limits<long>::max();
        // The default of 0 would keep no lines.
        every.maxLines = std::numeric_limits<size_t>::max();
        SearchTally t = SearchLines(player, {}, every);
        out.lines[bits] = std::move(t.lines);
    }
    return out;
}

std::string WriteLinesBook(const LinesBook& book) {
    std::string s;
    for (const auto& [scene, level] : book) {
        // The scene name must hold no space, since the reader ends it at the first one.
        s += "level " + scene + " " + std::to_string(level.level) + " " + std::to_string(level.heeded) + "\n";
        for (const auto& [bits, lines] : level.lines) {
            s += "marks " + std::to_string(bits) + " " + std::to_string(lines.size()) + "\n";
            for (const Line& line : lines) s += LineText(line) + "\n";
        }
    }
    return s;
}

LinesBook ReadLinesBook(const std::string& text, const std::string& source) {
    LinesBook book;
    LevelLines* level = nullptr;
    std::vector<Line>* lines = nullptr;
    size_t owed = 0;  // lines still to come under the last "marks"
    int number = 0;
    std::vector<long> n;
    for (size_t at = 0; at < text.size();) {
        // The last row may lack its newline; `at` then passes the end of the text and the loop
        // stops.
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string row = text.substr(at, end - at);
        at = end + 1;
        ++number;
        const auto fault = [&](const std::string& what) {
            return ContentError(source + ":" + std::to_string(number) + ": " + what);
        };
        if (row.rfind("level ", 0) == 0) {
            if (owed) throw fault("a level begins where " + std::to_string(owed) + " more lines were due");
            const size_t name_end = row.find(' ', 6);
            const std::string scene = row.substr(6, name_end == std::string::npos ? std::string::npos : name_end - 6);
            if (scene.empty() || name_end == std::string::npos || !Numbers(row, name_end, n) || n.size() != 2)
                throw fault("expected \"level SCENE NUMBER BITS\"");
            // Elements of a std::map stay where they are as others are added, so `level` and
            // `lines` can be held across rows.
            level = &book[scene];
            level->level = static_cast<int>(n[0]);
            level->heeded = static_cast<unsigned>(n[1]);
            lines = nullptr;
        } else if (row.rfind("marks ", 0) == 0) {
            if (!level) throw fault("marks before any level");
            if (owed) throw fault("marks where " + std::to_string(owed) + " more lines were due");
            if (!Numbers(row, 6, n) || n.size() != 2) throw fault("expected \"marks BITS COUNT\"");
            // The entry is made even for a count of 0, so a setting without winning lines reads
            // back as an empty set, not a missing one.
            lines = &level->lines[static_cast<unsigned>(n[0])];
            owed = static_cast<size_t>(n[1]);
        } else if (!row.empty()) {
            if (!lines || owed == 0) throw fault("a line of moves where none was due");
            // Numbers pair up into cells: "2 1, 3 1" gives (2, 1) and (3, 1), while "2 1, 3" has
            // an odd count and is refused.
            if (!Numbers(row, 0, n) || n.empty() || n.size() % 2 != 0) throw fault("expected \"X Y, X Y, ...\"");
            Line line;
            for (size_t i = 0; i < n.size(); i += 2) line.push_back({static_cast<int>(n[i]), static_cast<int>(n[i + 1])});
            lines->push_back(std::move(line));
            --owed;
        }
    }
    if (owed) throw ContentError(source + ": ends where " + std::to_string(owed) + " more lines were due");
    return book;
}

}  // namespace qx::content
