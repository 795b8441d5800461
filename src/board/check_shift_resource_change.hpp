// Switches a resource object between its normal look and the look it has under a tower
// that shifts its row or column.
#pragma once

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {
class GameObject;
}

namespace qx {

class TowerScript;

class CheckShiftResourceChange : public engine::Component {
public:
    engine::Ref<engine::GameObject> normalResource;
    engine::Ref<engine::GameObject> shiftResource;
    engine::Ref<TowerScript> ts;

protected:
    void update() override;
};

}  // namespace qx
