// A hard press on a pressure-sensitive screen undoes every turn, like holding the
// restart button.
#pragma once

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace qx {

class GameManager;

class FullRestart : public engine::Component {
public:
    engine::Ref<GameManager> gameManager;
    bool touching = false;
    float touchTime = 0;

protected:
    void start() override;
    void update() override;
};

}  // namespace qx
