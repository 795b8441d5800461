/*
 * Builds a GameSettings from the TOML of the game file, starting from the struct's defaults and
 * overwriting just what the file gives. load and parse differ only in where the text comes from;
 * both end in read, which takes [levels] and [progress] in turn. Both tables may be absent, and
 * the first fault stops the read through fail.
 */
#include "content/formats/game_file.hpp"

#include <algorithm>

#include "content/formats/toml_reading.hpp"

namespace qx::content {

namespace {

constexpr int kLevels = 100;  // the progress store keeps levels 0 ... 99

// An absent key gives the fallback unchecked. A level the file gives must lie in -1 to 99; -1 is
// the default of lastLevelIdBEFOREFAKE, and read refuses it for lastLevelId.
int read_level(const toml::table& t, std::string_view key, int fallback, const std::string& source, const std::string& what) {
    const int v = read_int(t, key, fallback, source, what);
    if (t.get(key) && (v < -1 || v >= kLevels)) {
        fail(source, line_of(*t.get(key)), std::string(key) + " in " + what + " must be a level from 0 to 99");
    }
    return v;
}

std::vector<int> read_levels(const toml::table& t, std::string_view key, const std::string& source) {
    std::vector<int> out;
    const toml::node* n = t.get(key);
    if (!n) return out;
    const toml::array* a = n->as_array();
    if (!a) fail(source, line_of(*n), std::string(key) + " must be a list of level numbers");
    for (const toml::node& e : *a) {
        const auto* v = e.as_integer();
        // The range is tested on TOML's 64-bit integer, so a number too big for int is refused
        // before the cast below could cut it.
        if (!v || v->get() < 0 || v->get() >= kLevels) {
            fail(source, line_of(e), std::string(key) + " holds level numbers from 0 to 99");
        }
        const int level = static_cast<int>(v->get());
        if (std::find(out.begin(), out.end(), level) != out.end()) {
            fail(source, line_of(e), "level " + std::to_string(level) + " is listed twice in " + std::string(key));
        }
        out.push_back(level);
    }
    return out;
}

GameSettings read(const toml::table& root, const std::string& source) {
    check_keys(root, {"levels", "progress"}, source, "the game file");
    GameSettings g;
    if (const toml::node* n = root.get("levels")) {
        const toml::table* t = n->as_table();
        if (!t) fail(source, line_of(*n), "levels must be a table");
        const std::string what = "[levels]";
        check_keys(*t, {"lastLevelId", "lastLevelIdBEFOREFAKE", "openLastLevel", "minLevelToUnlockWarp"}, source, what);
        g.lastLevelId = read_level(*t, "lastLevelId", g.lastLevelId, source, what);
        g.lastLevelIdBEFOREFAKE = read_level(*t, "lastLevelIdBEFOREFAKE", g.lastLevelIdBEFOREFAKE, source, what);
        g.openLastLevel = read_bool(*t, "openLastLevel", g.openLastLevel, source, what);
        g.minLevelToUnlockWarp = read_level(*t, "minLevelToUnlockWarp", g.minLevelToUnlockWarp, source, what);
        // The default is 78, so a negative value can only have come from the file, and the key is
        // there to take a line from.
        if (g.lastLevelId < 0) fail(source, line_of(*t->get("lastLevelId")), "lastLevelId must be a level from 0 to 99");
    }
    if (const toml::node* n = root.get("progress")) {
        const toml::table* t = n->as_table();
        if (!t) fail(source, line_of(*n), "progress must be a table");
        const std::string what = "[progress]";
        check_keys(*t, {"saveVersion", "StrawberriesLevels", "WarpLevels", "easterLevels", "IntermissionLevels"}, source,
                   what);
        if (auto v = read_string(*t, "saveVersion", source, what)) {
            // The version becomes part of a file name in the data folder.
            const bool plain = std::all_of(v->begin(), v->end(), [](char c) {
                return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
                       c == '-' || c == '.';
            });
            // An empty version passes, as all_of holds for no characters. Dots are allowed singly,
            // so "1.2" passes, while "1..2" is refused and no ".." gets into the file name.
            if (!plain || v->find("..") != std::string::npos) {
                fail(source, line_of(*t->get("saveVersion")), "saveVersion may hold only letters, digits, '_', '-' and '.'");
            }
            g.saveVersion = *v;
        }
        g.StrawberriesLevels = read_levels(*t, "StrawberriesLevels", source);
        g.WarpLevels = read_levels(*t, "WarpLevels", source);
        g.easterLevels = read_levels(*t, "easterLevels", source);
        g.IntermissionLevels = read_levels(*t, "IntermissionLevels", source);
        // Leaving easterLevels out keeps it empty and is accepted; once the key is there, even an
        // empty list fails the count of four.
        if (t->get("easterLevels") && g.easterLevels.size() != 4) {
            fail(source, line_of(*t->get("easterLevels")), "easterLevels lists exactly four levels");
        }
        // More than five entries can only come from the file, so the key exists here.
        if (g.IntermissionLevels.size() > 5) {
            fail(source, line_of(*t->get("IntermissionLevels")), "IntermissionLevels lists at most five levels");
        }
    }
    return g;
}

}  // namespace

GameSettings GameSettings::load(const std::string& path) { return read(parse_toml_file(path), path); }

GameSettings GameSettings::parse(std::string_view text, const std::string& source) {
    return read(parse_toml_text(text, source), source);
}

}  // namespace qx::content
