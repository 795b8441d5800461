/*
 * Turns a TOML document with one table per tower kind into a fixed array whose index is the kind's
 * id. Loading a path and parsing text differ only in where the document comes from; both end in
 * the same reader. It first refuses unknown top-level keys, then fills the array in the order of
 * the name list, whatever order the tables have. The first fault throws, so a caller gets a
 * complete set or none.
 */
#include "content/formats/tower_kinds.hpp"

#include "content/formats/toml_reading.hpp"
#include "engine/message_text.hpp"

namespace qx::content {

std::optional<int> TowerKinds::id_of(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<int>(i);
    }
    return std::nullopt;
}

namespace {

int read_shift(const toml::table& t, std::string_view key, const std::string& source, const std::string& what) {
    const int v = read_int(t, key, 0, source, what);
    // An absent key reads as 0 and passes, so a value out of range proves the key exists and the
    // result of get can be dereferenced.
    if (v < -1 || v > 1) fail(source, line_of(*t.get(key)), std::string(key) + " in " + what + " must be -1, 0 or 1");
    return v;
}

TowerKinds read(const toml::table& root, const std::string& source) {
    TowerKinds out;
    for (const auto& [key, node] : root) {
        if (!TowerKinds::id_of(key.str())) {
            fail(source, line_of(node), "unknown tower kind " + engine::quoted(key.str()));
        }
    }
    for (size_t i = 0; i < TowerKinds::kNames.size(); ++i) {
        const std::string name(TowerKinds::kNames[i]);
        const toml::table* t = root[name].as_table();
        if (!t) fail(source, 1, "tower kind '" + name + "' is missing");
        const std::string what = "[" + name + "]";
        check_keys(*t, {"power", "bomb", "shiftX", "shiftY"}, source, what);
        TowerKind& k = out.kinds[i];
        k.name = name;
        k.id = static_cast<int>(i);
        if (const toml::node* p = t->get("power")) k.powerOffsets = read_pattern(*p, source, "power of " + what);
        if (const toml::node* b = t->get("bomb")) k.bombOffsets = read_pattern(*b, source, "bomb of " + what);
        k.shiftX = read_shift(*t, "shiftX", source, what);
        k.shiftY = read_shift(*t, "shiftY", source, what);
        if (k.shiftX != 0 && k.shiftY != 0) {
            fail(source, line_of(*t->get("shiftY")), what + " shifts both ways; a tower shifts its row or its column");
        }
    }
    // Index 5 is "bomb" in kNames, so reordering the names must change it too. The loop has
    // already proved that the table exists, which root.get relies on.
    if (out.kinds[5].bombOffsets.empty()) fail(source, line_of(*root.get("bomb")), "[bomb] has no bomb pattern");
    return out;
}

}  // namespace

TowerKinds TowerKinds::load(const std::string& path) { return read(parse_toml_file(path), path); }

TowerKinds TowerKinds::parse(std::string_view text, const std::string& source) {
    return read(parse_toml_text(text, source), source);
}

}  // namespace qx::content
