#include "content/formats/build_step.hpp"

#include <charconv>
#include <cstdint>

#include "board/tileset.hpp"

namespace qx::content {

namespace {

// Read in 64 bits, so that a number too big for the board is refused as itself rather
// than wrapped into a cell.
std::optional<int64_t> whole_number(const std::string& s) {
    int64_t v = 0;
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc{} || p != s.data() + s.size()) return std::nullopt;
    return v;
}

}  // namespace

std::optional<Cell> parse_build_cell(const std::vector<std::string>& args, std::string& error) {
    const auto x = args.size() == 2 ? whole_number(args[0]) : std::nullopt;
    const auto y = args.size() == 2 ? whole_number(args[1]) : std::nullopt;
    if (!x || !y) {
        error = "build needs a cell: X and Y";
        return std::nullopt;
    }
    if (*x < 0 || *x >= Tileset::MAP_WIDTH || *y < 0 || *y >= Tileset::MAP_HEIGHT) {
        error = "cell " + std::to_string(*x) + " " + std::to_string(*y) + " is outside the board (X 0 to " +
                std::to_string(Tileset::MAP_WIDTH - 1) + ", Y 0 to " + std::to_string(Tileset::MAP_HEIGHT - 1) + ")";
        return std::nullopt;
    }
    return Cell{static_cast<int>(*x), static_cast<int>(*y)};
}

}  // namespace qx::content
