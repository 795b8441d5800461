/*
 * Turns a live board into text without changing it: a compact map of kinds, a grid of cell codes,
 * a level-file form with notes, and a full dump of the state. They all walk the cells in one fixed
 * order, so equal boards give lines in equal places. The forms that show pieces first drop those
 * that are destroyed or mere decoration, and the grid takes its piece names through a callback,
 * which lets the level form rename towers. A last helper finds the first line where two such texts
 * part.
 */
#include "board/board_text.hpp"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

#include "board/tile.hpp"
#include "board/tileset.hpp"
#include "board/toggle_rocks.hpp"
#include "effects/destroy_on_done.hpp"
#include "engine/game_object.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "pieces/enemy_crystal.hpp"
#include "pieces/house_script.hpp"
#include "pieces/mine_script.hpp"
#include "pieces/tower_script.hpp"
#include "pieces/worm.hpp"
#include "scenes/stoney.hpp"
#include "scenes/stoney_switch_script.hpp"
#include "scenes/warp_switch.hpp"

namespace qx {

namespace {

using engine::GameObject;

// The tiles by cell, row 3 first, each row from the left.
template <class Visit>
void EachCell(const Tileset& board, Visit visit) {
    for (int y = Tileset::MAP_HEIGHT - 1; y >= 0; --y) {
        for (int x = 0; x < Tileset::MAP_WIDTH; ++x) {
            // The map is indexed column first. A cell without a tile is passed on as null, so
            // every visitor has to allow for that.
            visit(x, y, board.map[static_cast<size_t>(x)][static_cast<size_t>(y)].get());
        }
    }
}

// What stands on a tile: its children but those destroyed, the effects that remove
// themselves when they have played, and the creep decoration under towers, which stays
// for the rest of the level by the rules.
std::vector<const GameObject*> LiveChildren(const GameObject& o) {
    // Inactive children stay in the list, since the state dump reports them as hidden; callers
    // that want only what is in play check for that themselves. The pointers are borrowed from the
    // tile and last only as long as its children do.
    std::vector<const GameObject*> out;
    for (const auto& c : o.children()) {
        if (c->state() == GameObject::State::destroyed || c->get_component<DestroyOnDone>()) continue;
        // The decoration is recognised by the name of the object it came from, not by its own
        // name.
        if (c->origin() && c->origin()->name() == Tile::kCreepDecoration) continue;
        out.push_back(c.get());
    }
    return out;
}

// Only the sign counts: levels 1 and 3 give the same code.
std::string_view KindCode(int powerLvl) {
    return powerLvl > 0 ? cell_code::energy : powerLvl < 0 ? cell_code::water : cell_code::nothing;
}

// The code of one object on a tile, or nothing for what a level file does not draw
// (markers, effects, a field, whose kind the cell's first code gives).
// A piece's own name, as a level file may name it.
using Names = std::function<std::string(const GameObject&)>;

// The first match wins, so a toggle rock gets its own code even if it is also tagged as a blocker.
// With an empty callback a house, tower or worm goes by its object name.
std::string PieceCode(const GameObject& c, const Names& names) {
    if (const auto* t = c.get_component<ToggleRocks>()) {
        return std::string(t->areBlocking ? cell_code::toggleRaised : cell_code::toggleLowered);
    }
    if (c.compare_tag("Blocker")) {
        return std::string(c.get_component<EnemyCrystal>() ? cell_code::crystalRock : cell_code::rock);
    }
    if (c.compare_tag("Creep")) return std::string(cell_code::creep);
    if (c.compare_tag("Strawberry")) return std::string(cell_code::strawberry);
    if (c.get_component<Stoney>()) return std::string(cell_code::hidden);
    if (c.get_component<StoneySwitchScript>()) return std::string(cell_code::pyramidSwitch);
    if (c.compare_tag("House") || c.compare_tag("Tower") || c.compare_tag("Worm")) return names ? names(c) : c.name();
    return {};
}

std::string CellCodes(const Tile* tile, const Names& names) {
    // An inactive tile is drawn just like a missing one.
    if (!tile || !tile->game_object().active_in_hierarchy()) return std::string(cell_code::hole);
    const GameObject& o = tile->game_object();
    std::string_view kind = KindCode(tile->powerLvl);
    std::string rest;
    for (const GameObject* c : LiveChildren(o)) {
        // The first field found settles the kind, because both tests require that none is set yet;
        // a tile with power of its own keeps its kind whatever fields lie on it.
        if (!c->active_in_hierarchy()) continue;
        // A field under rocks or creep is not yet the tile's kind, but the cell holds it.
        if (kind == cell_code::nothing && c->compare_tag("EnergyField")) kind = cell_code::energy;
        if (kind == cell_code::nothing && c->compare_tag("WaterField")) kind = cell_code::water;
        const std::string code = PieceCode(*c, names);
        if (!code.empty()) rest += cell_code::joiner + code;
    }
    if (rest.empty()) return std::string(kind);
    // Every piece was added with a joiner in front. A bare cell with two pieces must not start
    // with one, so the first character is cut off, which relies on the joiner being a single
    // character.
    return kind == cell_code::nothing ? rest.substr(1) : std::string(kind) + rest;
}

std::string Number(float v) {
    char buf[32];
    // Rounding comes before the test for zero: -0.004 rounds to negative zero, which would print
    // as -0.00 and differ from a board where the value is exactly 0.
    const float r = std::round(v * 100) / 100;
    std::snprintf(buf, sizeof buf, "%.2f", r == 0 ? 0.0f : r);
    return buf;
}

std::string At(const GameObject& o) {
    const engine::Vec3 p = o.transform().position();
    return "(" + Number(p.x) + ", " + Number(p.y) + ")";
}

template <class Range>
std::string List(const Range& values) {
    std::string out = "[";
    // The opening bracket alone has size 1, so the first value gets no comma: 1 and -1 give
    // [1,-1], and an empty range gives [].
    for (const auto& v : values) out += (out.size() > 1 ? "," : "") + std::to_string(v);
    return out + "]";
}

// One object on a tile and what it holds.
std::string Describe(const GameObject& c) {
    // The parts below are independent of one another and come in a fixed order, so an object with
    // several of these components lists them all.
    std::string out = c.name() + "[" + c.tag() + "]" + (c.active_in_hierarchy() ? "" : " hidden") + " at " + At(c);
    if (const auto* t = c.get_component<ToggleRocks>()) out += t->areBlocking ? " raised" : " lowered";
    if (const auto* h = c.get_component<HouseScript>()) {
        out += " needs " + List(h->requiredResources) + " has " + List(h->currentResources) +
               (h->powered ? " supplied" : " unsupplied") + (h->creeped ? " creeped" : "");
        std::string markers;
        // Markers whose renderer is gone or has no sprite are left out, so the text shows only
        // those with a picture.
        for (const auto& r : h->markerRenderers) {
            const engine::SpriteRenderer* sr = r.get();
            if (sr && sr->sprite) markers += (markers.empty() ? "" : ",") + sr->sprite->name;
        }
        if (!markers.empty()) out += " markers " + markers;
    }
    if (const auto* m = c.get_component<MineScript>()) {
        std::string powers;
        for (const auto& p : m->powers) {
            if (p) powers += (powers.empty() ? "" : ",") + p->game_object().name();
        }
        out += " powering [" + powers + "]";
    }
    if (const auto* ts = c.get_component<TowerScript>()) {
        out += " tower " + std::to_string(ts->id) + (ts->isAttachedToTile ? " attached" : " loose");
    }
    if (const auto* w = c.get_component<Worm>()) {
        out += " worm part " + std::to_string(w->index) + (w->isHead ? " head facing " + std::to_string(w->Heading()) : "");
    }
    return out;
}

std::string CellName(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }

// Goes by sign as well: 1, -1, 0 reads "energy, water, none", while an empty list reads "nothing".
std::string Kinds(const std::vector<int>& kinds) {
    std::string out;
    for (int k : kinds) out += (out.empty() ? "" : ", ") + std::string(k > 0 ? "energy" : k < 0 ? "water" : "none");
    return out.empty() ? "nothing" : out;
}

// The cell a piece on a tile stands in.
std::string CellOf(const GameObject& piece) {
    // Looks only at the direct parent; a piece that does not hang on a tile gives a question mark.
    const GameObject* tile = piece.parent();
    const Tile* t = tile ? tile->get_component<Tile>() : nullptr;
    return t ? CellName(t->x, t->y) : std::string("?");
}

// Indexed by a worm's heading, which can lie outside 0 to 3, so check the range before using it.
constexpr const char* kHeadings[] = {"up", "right", "down", "left"};

std::string Picture(const Tileset& board, const Names& names) {
    std::vector<std::string> cells;
    // The column width is known only after all codes are made, hence the two passes. With a widest
    // code of 4 characters, a code of 1 is followed by 5 spaces; the last cell of a row gets a
    // line end instead of padding.
    size_t width = 0;
    EachCell(board, [&](int, int, const Tile* tile) {
        cells.push_back(CellCodes(tile, names));
        width = std::max(width, cells.back().size());
    });
    std::string out;
    for (size_t i = 0; i < cells.size(); ++i) {
        const bool last = (i + 1) % Tileset::MAP_WIDTH == 0;
        out += cells[i];
        out += last ? std::string("\n") : std::string(width + 2 - cells[i].size(), ' ');
    }
    return out;
}

}  // namespace

// Rows are parted by slashes, with none after the bottom row. Holes are not marked: a missing tile
// reads as one without power, and an inactive tile still shows its own kind.
std::string KindMap(const Tileset& board) {
    std::string out;
    EachCell(board, [&](int x, int y, const Tile* tile) {
        out += KindCode(tile ? tile->powerLvl : 0);
        if (x == Tileset::MAP_WIDTH - 1 && y > 0) out += '/';
    });
    return out;
}

std::string BoardPicture(const Tileset& board) { return Picture(board, {}); }

// Works in three passes: collect the names in use and the towers that need one, hand out the
// names, then gather the notes on houses, worms, rocks and creep.
std::string LevelText(const Tileset& board) {
    // A tower built in play is named as a level file names a tower ("t1", ...), with a
    // table that gives its kind.
    std::vector<const GameObject*> built;
    std::set<std::string> taken;
    // A name fits a level file here if it is nonempty and all lower-case letters; a tower with any
    // other name is renamed.
    auto levelName = [](const std::string& n) {
        return !n.empty() && std::all_of(n.begin(), n.end(), [](char ch) { return ch >= 'a' && ch <= 'z'; });
    };
    EachCell(board, [&](int, int, const Tile* tile) {
        if (!tile) return;
        for (const GameObject* c : LiveChildren(tile->game_object())) {
            // The whole board has to be read before any name is handed out, or a new name could
            // clash with a piece in a later cell.
            if (levelName(c->name())) taken.insert(c->name());
            if (c->compare_tag("Tower") && !levelName(c->name())) built.push_back(c);
        }
    });
    std::map<const GameObject*, std::string> renamed;
    std::string towers;
    int next = 1;
    for (const GameObject* t : built) {
        std::string name;
        do {
            name = "t";
            // The number is spelled in letters, lowest digit first: 1 gives "ta", 2 gives "tb", 27
            // gives "taa". Digits would fail the name test above. The counter moves on after a
            // clash, so the loop ends at the first free name.
            for (int k = next++; k > 0; k /= 26) name += static_cast<char>('a' + (k - 1) % 26);
        } while (taken.count(name));
        taken.insert(name);
        renamed[t] = name;
        const auto* ts = t->get_component<TowerScript>();
        towers += "\n[tower." + name + "]\nkind = " + std::to_string(ts ? ts->id : 0) + "\n";
    }
    const Names names = [&renamed](const GameObject& o) {
        const auto it = renamed.find(&o);
        return it == renamed.end() ? o.name() : it->second;
    };
    std::string houses, worms;
    std::vector<std::string> fixed, crystals, raised, lowered, creep;
    EachCell(board, [&](int x, int y, const Tile* tile) {
        // Holes and hidden pieces get no notes, just as the picture leaves them out.
        if (!tile || !tile->game_object().active_in_hierarchy()) return;
        for (const GameObject* c : LiveChildren(tile->game_object())) {
            if (!c->active_in_hierarchy()) continue;
            // Tested in the same order as for the cell codes, so that the notes and the picture
            // agree on what a rock is.
            if (const auto* t = c->get_component<ToggleRocks>()) {
                (t->areBlocking ? raised : lowered).push_back(CellName(x, y));
            } else if (c->compare_tag("Blocker")) {
                (c->get_component<EnemyCrystal>() ? crystals : fixed).push_back(CellName(x, y));
            } else if (c->compare_tag("Creep")) {
                creep.push_back(CellName(x, y));
            }
            if (const auto* h = c->get_component<HouseScript>()) {
                houses += std::string("# ") + (c->get_component<WarpSwitch>() ? "warp switch " : "house ") + c->name() +
                          " at " + CellName(x, y) + ": needs " + Kinds(h->requiredResources) + "; has " +
                          Kinds(h->currentResources) + (h->powered ? "; supplied" : "") + "\n";
            }
            const auto* w = c->get_component<Worm>();
            // Only the head writes a line, so a worm is noted once: the head's cell first, then
            // those of its segments in order, skipping any that are gone.
            if (w && w->isHead) {
                std::string cells = CellName(x, y);
                for (const auto& s : w->segments) {
                    if (const Worm* part = s.get()) cells += ", " + CellOf(part->game_object());
                }
                const int heading = w->Heading();
                worms += "# worm " + c->name() + " at " + cells + "; tries " +
                         (heading >= 0 && heading < 4 ? kHeadings[heading] : "no way") + " first\n";
            }
        }
    });
    auto cells = [](const std::vector<std::string>& list) {
        std::string out;
        for (const auto& c : list) out += (out.empty() ? "" : ", ") + c;
        return out;
    };
    std::string rocks;
    const std::pair<const char*, const std::vector<std::string>*> kinds[] = {
        {"fixed", &fixed}, {"with a crystal", &crystals}, {"raised", &raised}, {"lowered", &lowered}};
    for (const auto& [name, list] : kinds) {
        // Empty groups are dropped, giving for example "fixed at 1 2, 3 0; raised at 0 0".
        if (!list->empty()) rocks += std::string(rocks.empty() ? "" : "; ") + name + " at " + cells(*list);
    }
    std::string out = "board = \"\"\"\n" + Picture(board, names) + "\"\"\"\n" + houses + worms;
    out += "# rocks: " + (rocks.empty() ? std::string("none") : rocks) + "\n";
    out += "# creep: " + (creep.empty() ? std::string("none") : "at " + cells(creep)) + "\n";
    // The tower tables must come last: in TOML, a key after a table header belongs to that table,
    // so the board would otherwise end up inside a tower.
    return out + towers;
}

// One line per cell, starting with its coordinates, so a line-by-line comparison shows which cell
// differs. Unlike the level form it also covers holes and hidden pieces, and it keeps the objects'
// own names.
std::string BoardState(const Tileset& board) {
    std::string out;
    EachCell(board, [&](int x, int y, const Tile* tile) {
        out += "cell " + std::to_string(x) + " " + std::to_string(y) + ": ";
        if (!tile) {
            out += "no tile\n";
            return;
        }
        const GameObject& o = tile->game_object();
        out += o.name() + (o.active_in_hierarchy() ? "" : " hole") + " at " + At(o) + " kind " +
               std::string(KindCode(tile->powerLvl)) + " power " + std::to_string(tile->powerLvl);
        if (const engine::SpriteRenderer* sr = o.get_component<engine::SpriteRenderer>()) {
            out += sr->enabled() ? " drawn" : " covered";
        }
        // Written only when not zero, as the wind history is only when not empty, so an untouched
        // tile keeps a short line.
        if (tile->disableObstacleCount) out += " bombed " + std::to_string(tile->disableObstacleCount);
        if (!tile->resourceShiftsSuccessHist.empty()) {
            out += " wind " + List(tile->resourceShiftsSuccessHist);
        }
        // Objects a turn makes anew come last among the children, so the order of the
        // children is not part of the state.
        std::vector<std::string> pieces;
        for (const GameObject* c : LiveChildren(o)) pieces.push_back(Describe(*c));
        std::sort(pieces.begin(), pieces.end());
        for (const std::string& p : pieces) out += " | " + p;
        out += '\n';
    });
    return out;
}

// Returns an empty string when the texts match; a missing line end on the last line does not count
// as a difference.
std::string FirstDifference(const std::string& want, const std::string& got) {
    std::istringstream a(want), b(got);
    std::string x, y;
    while (true) {
        // Both reads must happen in every round to keep the texts in step; joining them with a
        // short-circuiting operator could skip the second.
        const bool moreA = static_cast<bool>(std::getline(a, x)), moreB = static_cast<bool>(std::getline(b, y));
        if (!moreA && !moreB) return {};
        // The flags are compared too, because the strings can be equal when one text has ended and
        // the other goes on with an empty line.
        if (x != y || moreA != moreB) return "expected " + x + "\n  but found " + y;
    }
}

}  // namespace qx
