// A crystal on a rock: a tower whose pattern would power it cannot be built, and the
// crystal bursts to show why.
#pragma once

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {
class Animator;
}

namespace qx {

class EnemyCrystal : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;

    void SpawnFX();
};

}  // namespace qx
