// Fuzz target for the level file reader. Any text may come in: the reader either refuses
// it with one line "fuzz.toml:LINE: fault" (a single line, no control characters), or
// returns a level whose every cell is on the board and whose every value is in the
// range the game plays. Anything else (another exception, a sanitizer report, a trap) is
// a fault.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "content/formats/level_file.hpp"
#include "content/formats/toml_reading.hpp"

namespace {

using namespace qx::content;

constexpr std::string_view kSource = "fuzz.toml";

void require(bool ok) {
    if (!ok) __builtin_trap();
}

bool on_board(const Cell& c) { return c.x >= 0 && c.x < 5 && c.y >= 0 && c.y < 4; }

void check_pattern(const std::vector<qx::PowerOffset>& pattern) {
    for (const qx::PowerOffset& o : pattern) require(o.x >= -4 && o.x <= 4 && o.y >= -3 && o.y <= 3);
}

void check_refusal(const std::string& line) {
    // "fuzz.toml:" then the line number (from 1), ": " and the fault.
    require(line.rfind(std::string(kSource) + ":", 0) == 0);
    size_t at = kSource.size() + 1;
    const size_t digits = at;
    while (at < line.size() && line[at] >= '0' && line[at] <= '9') ++at;
    require(at > digits && line[digits] != '0');
    require(line.compare(at, 2, ": ") == 0 && line.size() > at + 2);
    for (char c : line) require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f);
}

void check_level(const LevelData& level) {
    const SettingsData& s = level.settings;
    require(s.level >= 0 && s.level <= 99);
    for (int p : s.towerPrefab) require(p >= -1 && p <= 5);
    for (float w : {s.windDirection.x, s.windDirection.y}) require(w >= -1 && w <= 1);
    for (const auto& c : s.autoMoveTargets) require(!c || on_board(*c));
    for (const auto& [name, cell] : level.placed) require(on_board(cell));
    for (const auto& [name, h] : level.houses) require(h.size == 1 || h.size == 2 || h.size == 3 || h.size == -1);
    for (const auto& [name, t] : level.towers) {
        require(t.kind >= 0 && t.kind <= 5);
        if (t.shiftX) require(*t.shiftX >= -1 && *t.shiftX <= 1);
        if (t.shiftY) require(*t.shiftY >= -1 && *t.shiftY <= 1);
        if (t.powerOffsets) check_pattern(*t.powerOffsets);
        if (t.bombOffsets) check_pattern(*t.bombOffsets);
    }
    for (const auto& [name, m] : level.mines) check_pattern(m.powerOffsets);
    for (const auto& [name, w] : level.warps) require(w.warpZoneNumber >= 0 && w.warpZoneNumber <= 99);
    for (const auto& [name, w] : level.worms) {
        require(w.turnOrder >= 0 && w.turnOrder <= 99);
        require(w.moveCount >= 0 && w.moveCount <= 20);
        require(w.segmentCount >= 0 && w.segmentCount < 20);
    }
    for (const auto& column : level.cells) {
        for (const CellContent& cell : column) {
            for (const Piece& p : cell.pieces) require(p.segment >= 0 && p.segment < 20);
        }
    }
    for (const SolutionStep& step : level.solution) require(on_board(step.cell) && step.line >= 1);
    if (level.pyramid) require(on_board(*level.pyramid));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    LevelData level;
    try {
        level = LevelFile::parse(text, std::string(kSource));
    } catch (const ContentError& e) {
        check_refusal(e.what());
        return 0;
    }
    check_level(level);
    return 0;
}
