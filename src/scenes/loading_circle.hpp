// The busy indicator of the loading scene: spins a rectangle at 200 degrees a second.
#pragma once

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {
class GameObject;
class UIRect;
}  // namespace engine

namespace qx {

class LoadingCircle : public engine::Component {
public:
    static constexpr float kDegreesPerSecond = 200;
    engine::Ref<engine::GameObject> progress;
    engine::Ref<engine::UIRect> rect;

protected:
    void start() override;
    void update() override;
};

}  // namespace qx
