// The rocket house: fires its engine when the level is won.
#pragma once

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {
class GameObject;
}

namespace qx {

class RocketScript : public engine::Component {
public:
    engine::Ref<engine::GameObject> exhaust;
    engine::Ref<engine::GameObject> shadow;

    void Power();
};

}  // namespace qx
