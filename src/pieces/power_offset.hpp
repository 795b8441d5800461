// One cell of a tower's pattern, relative to the tower's own cell. x counts columns to
// the right and y rows downwards: applied for a tower in cell (tx, ty) it names the cell
// (tx + x, ty - y), because board rows are numbered upwards.
#pragma once

namespace qx {

struct PowerOffset {
    int x = 0;
    int y = 0;
    PowerOffset() = default;
    PowerOffset(int x_, int y_) : x(x_), y(y_) {}
    bool operator==(const PowerOffset&) const = default;
};

}  // namespace qx
