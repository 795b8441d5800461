/*
 * Turns the TOML text of a level into a LevelData, or stops at the first fault and names its line.
 * A Reader gathers the result in data_, while side maps remember names and lines for the duplicate
 * checks and messages. Its steps run in a fixed order: settings and piece tables come first
 * because the board refers to pieces by name, and the placement and pyramid checks follow the
 * board because they look at what was put on it. The solution is read last and depends on no other
 * section.
 */
#include "content/formats/level_file.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <set>
#include <sstream>

#include "board/board_text.hpp"
#include "board/tileset.hpp"
#include "content/formats/build_step.hpp"
#include "content/formats/toml_reading.hpp"
#include "content/formats/tower_kinds.hpp"
#include "engine/durable_file.hpp"
#include "engine/message_text.hpp"

namespace qx::content {

namespace {

constexpr int kWidth = Tileset::MAP_WIDTH;
constexpr int kHeight = Tileset::MAP_HEIGHT;
// 20 on the board of 5 by 4. It also bounds a worm's segment numbers and its moveCount.
constexpr int kCells = kWidth * kHeight;
constexpr int kLastWarpZone = 99;   // the scenes "LVLwarp0" ... "LVLwarp99"
constexpr int kLastTurnOrder = 99;

// A worm segment's number, read in 64 bits (a run of digits too long for that counts as too big).
int64_t segment_number(const std::string& digits) {
    int64_t v = 0;
    const auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    if (ec == std::errc::result_out_of_range) return std::numeric_limits<int64_t>::max();
    // Text without a number, or with something after it, gives -1, which is below the lowest
    // segment, 1. So "12" gives 12 and "1a" gives -1.
    return ec == std::errc{} && p == digits.data() + digits.size() ? v : -1;
}

std::string cell_text(Cell c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }

// A text that ends in a newline gives no empty last line, and an empty text gives no lines at all.
// Blank lines in between are kept, so that an index into the result can be turned into a line of
// the file.
std::vector<std::string> split_lines(std::string_view text) {
    std::vector<std::string> out;
    std::string line;
    std::istringstream in{std::string(text)};
    while (std::getline(in, line)) out.push_back(line);
    return out;
}

// Inside a multi-line TOML string '#' is plain text to the TOML parser, so comments beside board
// rows and solution steps are cut here.
std::string strip_comment(const std::string& line) {
    const size_t hash = line.find('#');
    return hash == std::string::npos ? line : line.substr(0, hash);
}

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// Digits are not allowed, since read_part takes trailing digits as a segment number: with a worm
// "w", the text "w2" can mean only its segment 2.
bool is_name(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// Reads one level. read() moves data_ out at the end, so a Reader serves for a single call.
class Reader {
public:
    Reader(std::string_view text, std::string source) : text_(text), source_(std::move(source)) {}

    LevelData read() {
        const toml::table root = parse_toml_text(text_, source_);
        data_.source = source_;
        check_keys(root, {"board", "solution", "settings", "house", "tower", "mine", "warp", "worm", "pyramid"},
                   source_, "the level file");
        // read_settings must precede check_placement, which needs edgeLoop; read_pieces must
        // precede read_board, which tells a named piece's type by the table it was declared in.
        read_settings(root);
        read_pieces(root);
        read_pyramid(root);
        read_board(root);
        check_placement();
        check_pyramid();
        read_solution(root);
        return std::move(data_);
    }

private:
    // Never returns, which lets callers use a pointer right after testing it and lets functions
    // that return a value end in a fault.
    [[noreturn]] void fault(int line, const std::string& what) const { fail(source_, line, what); }

    // The file line on which a multi-line string's first line of text stands.
    int first_text_line(const toml::node& n) const {
        const int line = line_of(n);
        // The source is split again because the parsed string no longer shows how its opening line
        // looked.
        const auto lines = split_lines(text_);
        if (line < 1 || line > static_cast<int>(lines.size())) return line;
        const std::string& l = lines[static_cast<size_t>(line - 1)];
        size_t open = l.find("\"\"\"");
        if (open == std::string::npos) open = l.find("'''");
        if (open == std::string::npos) return line;
        const std::string rest = l.substr(open + 3);
        const bool blank = std::all_of(rest.begin(), rest.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
        return blank ? line + 1 : line;
    }

    // ---- settings ----

    int read_tower_prefab(const toml::table& t, const std::string& key) {
        // An absent key and "none" both give -1, a slot without a tower; a number from -1 to 5
        // stands for itself, and any other text is looked up in TowerKinds.
        const toml::node* n = t.get(key);
        if (!n) return -1;
        if (n->is_integer()) {
            const auto v = n->as_integer()->get();
            if (v < -1 || v > 5) fault(line_of(*n), key + " must be a tower kind, \"none\" or -1 to 5");
            return static_cast<int>(v);
        }
        if (n->is_string()) {
            const std::string& s = n->as_string()->get();
            if (s == "none") return -1;
            if (auto id = TowerKinds::id_of(s)) return *id;
            fault(line_of(*n), "unknown tower kind " + engine::quoted(s) + " in " + key);
        }
        fault(line_of(*n), key + " must be a tower kind, \"none\" or -1 to 5");
    }

    // Either gives a cell or ends in a fault, so a caller may dereference the result untested, as
    // read_pyramid does. The coordinates are compared as 64-bit numbers before the casts to int,
    // so a huge one is refused and not cut.
    std::optional<Cell> read_cell(const toml::node& n, const std::string& what) {
        const toml::array* a = n.as_array();
        if (!a || a->size() != 2 || !(*a)[0].is_integer() || !(*a)[1].is_integer()) {
            fault(line_of(n), what + " must be a cell [x, y]");
        }
        const int64_t x = (*a)[0].as_integer()->get(), y = (*a)[1].as_integer()->get();
        if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) {
            fault(line_of(n), "tile (" + std::to_string(x) + ", " + std::to_string(y) + ") out of range in " + what);
        }
        return Cell{static_cast<int>(x), static_cast<int>(y)};
    }

    void read_settings(const toml::table& root) {
        const toml::node* node = root.get("settings");
        if (!node || !node->is_table()) fault(node ? line_of(*node) : 1, "the level has no [settings]");
        const toml::table& t = *node->as_table();
        const std::string what = "[settings]";
        check_keys(t,
                   {"level", "levelName", "towerPrefab1", "towerPrefab2", "towerPrefab3", "towerPrefab4",
                    "towerPrefab5", "loopTowers", "windDirection", "edgeLoop", "creepInterface", "autoMoveTargets"},
                   source_, what);
        SettingsData& s = data_.settings;
        if (!t.get("level")) fault(line_of(*node), "[settings] has no level number");
        s.level = read_int(t, "level", 0, source_, what, 0, 99, "level must be 0 to 99");
        s.levelName = read_string(t, "levelName", source_, what).value_or("");
        for (int i = 0; i < 5; ++i) {
            s.towerPrefab[static_cast<size_t>(i)] = read_tower_prefab(t, "towerPrefab" + std::to_string(i + 1));
        }
        s.loopTowers = read_bool(t, "loopTowers", false, source_, what);
        s.edgeLoop = read_bool(t, "edgeLoop", false, source_, what);
        s.creepInterface = read_bool(t, "creepInterface", false, source_, what);
        // The towers were read just above, so this test has to follow them. loopTowers is false by
        // default, so when it is true the key is in the file and has a line.
        if (s.loopTowers && std::all_of(s.towerPrefab.begin(), s.towerPrefab.end(), [](int p) { return p == -1; })) {
            fault(line_of(*t.get("loopTowers")), "a level with loopTowers must list at least one tower");
        }
        if (const toml::node* w = t.get("windDirection")) {
            const toml::array* a = w->as_array();
            if (!a || a->size() != 2 || !(*a)[0].is_number() || !(*a)[1].is_number()) {
                fault(line_of(*w), "windDirection must be [x, y]");
            }
            // The wind blows at most one cell along each axis; a fraction makes a winter
            // level whose wind, cut to whole cells, moves nothing.
            auto component = [&](const toml::node& e) {
                const double v = e.is_integer() ? static_cast<double>(e.as_integer()->get()) : e.as_floating_point()->get();
                // Written as a negated range so that nan, which TOML allows as a float, is refused
                // too: both comparisons are false for it.
                if (!(v >= -1 && v <= 1)) fault(line_of(*w), "windDirection components must be numbers from -1 to 1");
                return static_cast<float>(v);
            };
            s.windDirection = {component((*a)[0]), component((*a)[1])};
        }
        if (const toml::node* m = t.get("autoMoveTargets")) {
            const toml::array* a = m->as_array();
            if (!a || a->size() > 5) fault(line_of(*m), "autoMoveTargets must list at most 5 cells or \"none\"");
            for (size_t i = 0; i < a->size(); ++i) {
                const toml::node& e = (*a)[i];
                // A slot's index is its place in the list: ["none", [2, 1]] leaves slot 0 empty
                // and puts (2, 1) in slot 1. Slots past the end of the list stay empty too.
                if (e.is_string() && e.as_string()->get() == "none") continue;
                s.autoMoveTargets[i] = read_cell(e, "autoMoveTargets");
            }
        }
    }

    // ---- pieces ----

    std::vector<int> read_needs(const toml::table& t, const std::string& what) {
        std::vector<int> out;
        const toml::node* n = t.get("needs");
        if (!n) return out;
        const toml::array* a = n->as_array();
        if (!a) fault(line_of(*n), "needs of " + what + " must be a list of \"energy\" and \"water\"");
        for (const toml::node& e : *a) {
            // An entry that is not a string becomes "", which matches neither word and so falls to
            // the fault. The list ["energy", "W"] gives 1, -1.
            const std::string s = e.is_string() ? e.as_string()->get() : "";
            if (s == "energy" || s == "E") {
                out.push_back(1);
            } else if (s == "water" || s == "W") {
                out.push_back(-1);
            } else {
                fault(line_of(e), "unknown need in " + what + " (\"energy\" or \"water\")");
            }
        }
        return out;
    }

    int read_size(const toml::table& t, const std::string& what) {
        const std::string outside = "size of " + what + " must be 1, 2, 3 or -1";
        const int size = read_int(t, "size", 1, source_, what, -1, 3, outside);
        // read_int is given the span -1 to 3, which includes 0, so 0 is refused here. The default
        // is 1, so a 0 comes from the file and the key exists.
        if (size == 0) fault(line_of(*t.get("size")), outside);
        return size;
    }

    template <class F>
    void each_piece(const toml::table& root, const char* group, F&& f) {
        const toml::node* n = root.get(group);
        if (!n) return;
        const toml::table* all = n->as_table();
        if (!all) fault(line_of(*n), std::string("[") + group + "] must hold named tables like [" + group + ".a]");
        for (const auto& [key, node] : *all) {
            const std::string name(key.str());
            const std::string what = "[" + std::string(group) + "." + name + "]";
            if (!is_name(name)) fault(line_of(node), "piece name " + engine::quoted(name) + " must be lower-case letters");
            // names_ is shared by all five groups, so a house and a tower cannot both be "a".
            // read_part counts on this: a name on the board leads to one table at most.
            if (!names_.insert(name).second) fault(line_of(node), "the name '" + name + "' is used twice");
            const toml::table* t = node.as_table();
            if (!t) fault(line_of(node), what + " must be a table");
            // Set before f runs, since the callbacks name this line when something is missing from
            // the table.
            table_lines_[name] = line_of(node);
            f(name, *t, what);
        }
    }

    void read_pieces(const toml::table& root) {
        each_piece(root, "house", [&](const std::string& name, const toml::table& t, const std::string& what) {
            check_keys(t, {"needs", "size", "creep", "ignorResourceType", "look"}, source_, what);
            HouseData h;
            h.needs = read_needs(t, what);
            h.size = read_size(t, what);
            h.creep = read_bool(t, "creep", false, source_, what);
            h.ignorResourceType = read_bool(t, "ignorResourceType", false, source_, what);
            h.look = read_string(t, "look", source_, what).value_or("house");
            if (h.look != "house" && h.look != "house_2" && h.look != "house_3" && h.look != "rocket") {
                fault(line_of(*t.get("look")), "unknown look " + engine::quoted(h.look) + " of " + what);
            }
            if (h.needs.empty() && !h.ignorResourceType) {
                fault(table_lines_[name], "house '" + name + "' has no needs (give it needs, or ignorResourceType)");
            }
            data_.houses[name] = h;
        });
        each_piece(root, "tower", [&](const std::string& name, const toml::table& t, const std::string& what) {
            check_keys(t, {"kind", "power", "bomb", "shiftX", "shiftY"}, source_, what);
            TowerData d;
            const toml::node* k = t.get("kind");
            if (!k) fault(table_lines_[name], what + " has no kind");
            // A kind is a number from 0 to 5 or a name known to TowerKinds. An integer outside
            // that range falls through to the second test, gives nullopt there and ends in the
            // fault.
            if (k->is_integer() && k->as_integer()->get() >= 0 && k->as_integer()->get() <= 5) {
                d.kind = static_cast<int>(k->as_integer()->get());
            } else if (auto id = k->is_string() ? TowerKinds::id_of(k->as_string()->get()) : std::nullopt) {
                d.kind = *id;
            } else {
                fault(line_of(*k), "unknown tower kind in " + what);
            }
            // Each pattern stays unset when its key is absent, which a user of TowerData can tell
            // from one that the file gives.
            if (const toml::node* p = t.get("power")) d.powerOffsets = read_pattern(*p, source_, "power of " + what);
            if (const toml::node* b = t.get("bomb")) d.bombOffsets = read_pattern(*b, source_, "bomb of " + what);
            for (const char* key : {"shiftX", "shiftY"}) {
                // An absent key leaves the optional unset, which is not the same as a shift of 0.
                if (!t.get(key)) continue;
                const int v = read_int(t, key, 0, source_, what, -1, 1, std::string(key) + " of " + what + " must be -1, 0 or 1");
                (std::string(key) == "shiftX" ? d.shiftX : d.shiftY) = v;
            }
            data_.towers[name] = d;
        });
        each_piece(root, "mine", [&](const std::string& name, const toml::table& t, const std::string& what) {
            check_keys(t, {"power"}, source_, what);
            const toml::node* p = t.get("power");
            if (!p) fault(table_lines_[name], "mine '" + name + "' has no power pattern");
            MineData m;
            m.powerOffsets = read_pattern(*p, source_, "power of " + what);
            if (m.powerOffsets.empty()) fault(line_of(*p), "mine '" + name + "' has an empty power pattern");
            data_.mines[name] = m;
        });
        each_piece(root, "warp", [&](const std::string& name, const toml::table& t, const std::string& what) {
            check_keys(t, {"warpZoneNumber", "needs", "size", "forceSwitchEnabled"}, source_, what);
            WarpData w;
            if (!t.get("warpZoneNumber")) fault(table_lines_[name], what + " has no warpZoneNumber");
            w.warpZoneNumber = read_int(t, "warpZoneNumber", 0, source_, what, 0, kLastWarpZone,
                                        "warpZoneNumber of " + what + " must be 0 to " + std::to_string(kLastWarpZone));
            w.line = line_of(*t.get("warpZoneNumber"));
            w.needs = read_needs(t, what);
            if (w.needs.empty()) fault(table_lines_[name], "warp switch '" + name + "' has no needs");
            w.size = read_size(t, what);
            w.forceSwitchEnabled = read_bool(t, "forceSwitchEnabled", false, source_, what);
            data_.warps[name] = w;
        });
        each_piece(root, "worm", [&](const std::string& name, const toml::table& t, const std::string& what) {
            check_keys(t, {"turnOrder", "moveCount"}, source_, what);
            WormData w;
            w.turnOrder = read_int(t, "turnOrder", 0, source_, what, 0, kLastTurnOrder,
                                   "turnOrder of " + what + " must be 0 to " + std::to_string(kLastTurnOrder));
            // A head cannot take more steps in a turn than the board has cells.
            w.moveCount = read_int(t, "moveCount", 2, source_, what, 0, kCells,
                                   "moveCount of " + what + " must be 0 to " + std::to_string(kCells));
            data_.worms[name] = w;
        });
    }

    // ---- board ----

    Piece read_part(const std::string& part, Cell c, int line) {
        namespace code = cell_code;
        static const std::map<std::string_view, PieceType> codes = {
            {code::energy, PieceType::energy},
            {code::water, PieceType::water},
            {code::rock, PieceType::rock},
            {code::toggleRaised, PieceType::toggleRaised},
            {code::toggleLowered, PieceType::toggleLowered},
            {code::crystalRock, PieceType::crystalRock},
            {code::creep, PieceType::creep},
            {code::strawberry, PieceType::strawberry},
            {code::hidden, PieceType::hidden},
            {code::pyramidSwitch, PieceType::pyramidSwitch}};
        if (auto it = codes.find(part); it != codes.end()) return {it->second, "", 0};
        size_t digits = part.size();
        while (digits > 0 && std::isdigit(static_cast<unsigned char>(part[digits - 1]))) --digits;
        // Trailing digits are split off: "w12" becomes the name "w" and the number "12", while "w"
        // alone is the head, segment 0. Only worms take a number, so "a2" with a house "a" ends at
        // the fault below.
        const std::string name = part.substr(0, digits);
        const std::string number = part.substr(digits);
        if (is_name(name)) {
            if (data_.worms.count(name)) {
                const int64_t segment = number.empty() ? 0 : segment_number(number);
                // Numbers run from 1 to 19, since the head takes one of the 20 cells; "w0" is
                // refused, as the head is written without a number. The 64-bit value is tested
                // before the cast to int, so a huge number cannot turn into a valid one.
                if (!number.empty() && (segment < 1 || segment >= kCells)) {
                    fault(line, "worm segments count from 1 to " + std::to_string(kCells - 1) + " in cell " + cell_text(c));
                }
                return {PieceType::wormPart, name, static_cast<int>(segment)};
            }
            if (number.empty()) {
                if (data_.houses.count(name)) return {PieceType::house, name, 0};
                if (data_.towers.count(name)) return {PieceType::tower, name, 0};
                if (data_.mines.count(name)) return {PieceType::mine, name, 0};
                if (data_.warps.count(name)) return {PieceType::warpSwitch, name, 0};
            }
        }
        fault(line, "unknown piece " + engine::quoted(part) + " in cell " + cell_text(c));
    }

    void read_board(const toml::table& root) {
        const toml::node* b = root.get("board");
        if (!b) fault(1, "the level has no board");
        if (!b->is_string()) fault(line_of(*b), "board must be a text of 4 rows of 5 cells");
        const auto lines = split_lines(b->as_string()->get());
        const int first = first_text_line(*b);
        int row = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            const auto cells = words(strip_comment(lines[i]));
            if (cells.empty()) continue;
            // Blank and comment lines are skipped as rows but still count in i, so a fault names
            // the right line of the file.
            const int line = first + static_cast<int>(i);
            if (row >= kHeight) fault(line, "the board has more than 4 rows");
            if (cells.size() != kWidth) {
                fault(line, "board row has " + std::to_string(cells.size()) + " cells; each row needs 5");
            }
            // The text runs from the top row down while y counts from the bottom: the first row is
            // y 3 and the last is y 0.
            const int y = kHeight - 1 - row;
            for (int x = 0; x < kWidth; ++x) read_cell_text(cells[static_cast<size_t>(x)], {x, y}, line);
            ++row;
        }
        if (row != kHeight) fault(line_of(*b), "the board has " + std::to_string(row) + " rows; it needs 4");
    }

    void read_cell_text(const std::string& text, Cell c, int line) {
        CellContent& content = data_.cells[static_cast<size_t>(c.x)][static_cast<size_t>(c.y)];
        if (text == cell_code::nothing) return;
        if (text == cell_code::hole) {
            content.hole = true;
            return;
        }
        std::string part;
        std::istringstream in(text);
        int big = 0;
        while (std::getline(in, part, cell_code::joiner)) {
            if (part.empty()) fault(line, "empty piece in cell " + cell_text(c));
            if (part == cell_code::hole || part == cell_code::nothing) fault(line, "'" + part + "' stands alone in cell " + cell_text(c));
            Piece p = read_part(part, c, line);
            // 0 means that no switch was seen yet, so the line of the first one is kept for
            // check_pyramid.
            if (p.type == PieceType::pyramidSwitch && switch_line_ == 0) switch_line_ = line;
            const bool isBig = p.type == PieceType::house || p.type == PieceType::tower || p.type == PieceType::mine ||
                               p.type == PieceType::warpSwitch || p.type == PieceType::wormPart;
            // Other pieces may share a cell in any number; of the five kinds listed above one is
            // the limit, worm parts included.
            if (isBig && ++big > 1) fault(line, "cell " + cell_text(c) + " holds more than one house, tower, mine, warp switch or worm part");
            if (!p.name.empty()) {
                // The key is rebuilt from the number, not taken from the text, so "w01" and "w1"
                // both become "w1" and count as the same segment. A head is filed under the bare
                // name.
                const std::string key = p.type == PieceType::wormPart && p.segment > 0
                                            ? p.name + std::to_string(p.segment)
                                            : p.name;
                if (data_.placed.count(key)) fault(line, "'" + key + "' stands on the board twice");
                data_.placed[key] = c;
                place_lines_[key] = line;
            }
            content.pieces.push_back(std::move(p));
        }
    }

    // With edgeLoop opposite edges touch: on 5 columns, x 0 and x 4 differ by 4, which is size -
    // 1. The cells must share a row or a column, so diagonal neighbours do not count.
    bool adjacent(Cell a, Cell b) const {
        auto near = [&](int d, int size) {
            d = std::abs(d);
            return d == 1 || (data_.settings.edgeLoop && d == size - 1);
        };
        return (a.x == b.x && near(a.y - b.y, kHeight)) || (a.y == b.y && near(a.x - b.x, kWidth));
    }

    // Every piece declared in a table must stand on the board; the reverse holds already, as
    // read_part refuses undeclared names. A worm needs in addition a head, segments without gaps,
    // and each part next to the one before it.
    void check_placement() {
        auto require_placed = [&](const std::string& kind, const std::string& name) {
            if (!data_.placed.count(name)) fault(table_lines_[name], kind + " '" + name + "' is not on the board");
        };
        for (auto& [name, h] : data_.houses) require_placed("house", name);
        for (auto& [name, t] : data_.towers) require_placed("tower", name);
        for (auto& [name, m] : data_.mines) require_placed("mine", name);
        for (auto& [name, w] : data_.warps) require_placed("warp switch", name);
        for (auto& [name, w] : data_.worms) {
            if (!data_.placed.count(name)) fault(table_lines_[name], "worm '" + name + "' has no head on the board");
            // Counts up from 1 to the first missing segment: with w1, w2 and w4 on the board count
            // is 2, and the search below then finds 4 beyond it and reports that 3 is missing.
            int count = 0;
            while (data_.placed.count(name + std::to_string(count + 1))) ++count;
            for (const auto& [key, cell] : data_.placed) {
                // A shared beginning is not enough: for a worm "w", the piece "wall" leaves "all",
                // which is no number and is passed over, and the key "w" itself is the head.
                if (key.rfind(name, 0) != 0 || key.size() == name.size()) continue;
                const std::string rest = key.substr(name.size());
                if (!std::all_of(rest.begin(), rest.end(), [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)); })) continue;
                if (segment_number(rest) > count) {
                    fault(place_lines_[key], "worm '" + name + "' has segment " + rest + " but no segment " +
                                                 std::to_string(count + 1));
                }
            }
            w.segmentCount = count;
            std::string before = name;
            for (int i = 1; i <= count; ++i) {
                const std::string part = name + std::to_string(i);
                // Follows the chain pair by pair, the head with 1, then 1 with 2. Both keys are
                // known to be present, so operator[] adds nothing to placed.
                if (!adjacent(data_.placed[before], data_.placed[part])) {
                    fault(place_lines_[part], "worm segments not adjacent: '" + before + "' in " +
                                                  cell_text(data_.placed[before]) + " and '" + part + "' in " +
                                                  cell_text(data_.placed[part]));
                }
                before = part;
            }
        }
    }

    // ---- the pyramid ----

    void read_pyramid(const toml::table& root) {
        const toml::node* n = root.get("pyramid");
        if (!n) return;
        const toml::table* t = n->as_table();
        if (!t) fault(line_of(*n), "[pyramid] must be a table");
        check_keys(*t, {"at"}, source_, "[pyramid]");
        const toml::node* at = t->get("at");
        if (!at) fault(line_of(*n), "[pyramid] has no cell 'at'");
        const Cell c = *read_cell(*at, "at of [pyramid]");
        // Three cells wide and two high, rising from the cell `at`.
        if (c.x < 1 || c.x > kWidth - 2 || c.y > kHeight - 2) {
            fault(line_of(*at), "the pyramid at " + cell_text(c) + " does not fit: it is 3 cells wide and 2 high");
        }
        // The cells accepted are x 1 to 3 and y 0 to 2, so the columns x - 1 to x + 1 and the rows
        // y and y + 1 are all on the board.
        data_.pyramid = c;
        pyramid_line_ = line_of(*n);
    }

    // Counts over the whole board, so it has to run after read_board. Without [pyramid] hidden
    // characters are free in number but a switch is a fault; with it, exactly four hidden
    // characters and at least one switch are required.
    void check_pyramid() {
        int hidden = 0, switches = 0;
        for (const auto& column : data_.cells) {
            for (const CellContent& cell : column) {
                for (const Piece& p : cell.pieces) {
                    hidden += p.type == PieceType::hidden;
                    switches += p.type == PieceType::pyramidSwitch;
                }
            }
        }
        if (!data_.pyramid) {
            if (switches > 0) fault(switch_line_, "a pyramid switch 'P' needs a [pyramid]");
            return;
        }
        if (hidden != 4) {
            fault(pyramid_line_, "the pyramid level needs four hidden characters '?', one per level that hides one; it has " +
                                     std::to_string(hidden));
        }
        if (switches == 0) fault(pyramid_line_, "the pyramid level has no pyramid switch 'P'");
    }

    // ---- solution ----

    void read_step(const std::string& line_text, int line) {
        const auto w = words(strip_comment(line_text));
        // A blank or comment-only line is no step, so steps may be spaced out.
        if (w.empty()) return;
        if (w[0] != "build") fault(line, "a solution step reads \"build X Y\"");
        std::string why;
        // Only the words after "build" are passed on, and the reason that comes back gets the
        // place added. "build 2 1" gives the cell (2, 1).
        const std::optional<Cell> c = parse_build_cell({w.begin() + 1, w.end()}, why);
        if (!c) fault(line, why + " in the solution");
        data_.solution.push_back({SolutionStep::Action::build, *c, line});
    }

    void read_solution(const toml::table& root) {
        const toml::node* s = root.get("solution");
        if (!s) return;
        // Two forms are read: one text with a step on each line, whose lines are counted from
        // first_text_line, or a list of strings, each with the line of its own node.
        if (s->is_string()) {
            const auto lines = split_lines(s->as_string()->get());
            const int first = first_text_line(*s);
            for (size_t i = 0; i < lines.size(); ++i) read_step(lines[i], first + static_cast<int>(i));
            return;
        }
        const toml::array* a = s->as_array();
        if (!a) fault(line_of(*s), "solution must be a list of \"build X Y\" steps");
        for (const toml::node& e : *a) {
            if (!e.is_string()) fault(line_of(e), "a solution step reads \"build X Y\"");
            read_step(e.as_string()->get(), line_of(e));
        }
    }

    std::string_view text_;
    std::string source_;
    LevelData data_;
    std::set<std::string> names_;
    // The line of each piece's table by name, used for faults about something that is missing.
    std::map<std::string, int> table_lines_;
    // The file line of the board row on which each key of data_.placed stands.
    std::map<std::string, int> place_lines_;
    int pyramid_line_ = 0;
    int switch_line_ = 0;  // where the first pyramid switch stands
};

}  // namespace

LevelData LevelFile::load(const std::string& path) {
    std::string text;
    try {
        text = engine::read_text_file(path);
    } catch (const engine::FileError& e) {
        // Rethrown as ContentError with the path in front, so that a caller of load need not know
        // FileError.
        throw ContentError(path + ": the level file could not be read (" + e.reason() + ")");
    }
    return parse(text, path);
}

LevelData LevelFile::parse(std::string_view text, const std::string& source) {
    // The Reader holds only a view of the text, and this copy lives until read() has returned.
    const std::string copy(text);
    return Reader(copy, source).read();
}

}  // namespace qx::content
