// The six tower kinds (arc, up, side, horizontal, vertical, bomb) and their patterns,
// read from content/towers.toml. A kind's id is its place in this list, which is also
// the order of the drag controller's tower templates.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pieces/power_offset.hpp"

namespace qx::content {

struct TowerKind {
    std::string name;
    int id = 0;
    std::vector<PowerOffset> powerOffsets;
    std::vector<PowerOffset> bombOffsets;
    int shiftX = 0, shiftY = 0;
};

struct TowerKinds {
    static constexpr std::array<std::string_view, 6> kNames = {"arc", "up", "side", "horizontal", "vertical", "bomb"};

    std::array<TowerKind, 6> kinds;

    // The id of a kind name, or none.
    static std::optional<int> id_of(std::string_view name);

    // Throws ContentError with a one-line message on any fault.
    static TowerKinds load(const std::string& path);
    static TowerKinds parse(std::string_view text, const std::string& source);
};

}  // namespace qx::content
