// A cluster of small crystals: scatters its authored crystals a little, or grows a fresh
// random number of them at random points inside its polygon.
#pragma once

#include "engine/component.hpp"
#include "engine/template.hpp"

namespace qx {

class RandomCrystalCluster : public engine::Component {
public:
    engine::TemplateRef prefab;
    bool randomPositions = false;
    int minCrystalCount = 10;
    int maxCrystalCount = 14;
    bool randomSpread = true;
    float spread = 0.05f;

protected:
    void start() override;
};

}  // namespace qx
