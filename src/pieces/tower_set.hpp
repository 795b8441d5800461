// Three tower counters read and written by index.
#pragma once

namespace qx {

struct TowerSet {
    int sphereCount = 0;
    int coneCount = 0;
    int rayCount = 0;

    // Index 0, 1 or 2; any other index throws std::out_of_range("Invalid tower id <i>").
    int& operator[](int index);
    int operator[](int index) const;
};

}  // namespace qx
