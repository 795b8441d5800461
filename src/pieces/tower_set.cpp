/*
 * One switch maps the indices 0, 1 and 2 to the three counters, and the const read reuses it by
 * casting constness away.
 */
#include "pieces/tower_set.hpp"

#include <stdexcept>
#include <string>

namespace qx {

int& TowerSet::operator[](int index) {
    switch (index) {
        case 0: return sphereCount;
        case 1: return coneCount;
        case 2: return rayCount;
        default: throw std::out_of_range("Invalid tower id " + std::to_string(index));
    }
}

int TowerSet::operator[](int index) const { return (*const_cast<TowerSet*>(this))[index]; }

}  // namespace qx
