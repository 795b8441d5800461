// A collectible on a tile: building a tower on its tile collects it once and for all.
#pragma once

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

namespace qx {

class StrawberryScript : public engine::Component {
public:
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::SpriteRenderer> _sr;
    bool gotMe = false;
    bool isBroken = false;

    void KillMe();
    void DoneAnim();

protected:
    void start() override;
    void update() override;
};

}  // namespace qx
