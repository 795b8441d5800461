// A mine: a pre-placed tower that is also a consumer. The first resource that reaches
// its tile starts it, and it relays its tile's resource over its own pattern at once.
#pragma once

#include <vector>

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace qx {

class HouseScript;
class TowerScript;

class MineScript : public engine::Component {
public:
    engine::Ref<HouseScript> houseScript;
    engine::Ref<TowerScript> towerScript;
    std::vector<engine::Ref<MineScript>> poweredBy;
    std::vector<engine::Ref<MineScript>> powers;

    void PowerChange(TowerScript* source, int power, int tilePower);
    bool Chained(const MineScript& other) const;

protected:
    void awake() override;
    void start() override;

private:
    void FindParts();
};

}  // namespace qx
