// Whether a screen point lies over an interface element of the game's canvas (the canvas
// under the main camera), so a tower released over the buttons goes back.
#pragma once

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"
#include "engine/ui/ui.hpp"

namespace engine {
class EventSystem;
}

namespace qx {

class IsOverUI : public engine::Component {
public:
    engine::Ref<engine::Canvas> raycaster;
    engine::PointerEventData pointerEventData;
    engine::EventSystem* eventSystem = nullptr;  // the world's own, lives as long as it

    // The number of interface elements under the screen point.
    int getOverCount(engine::Vec3 pos);
};

}  // namespace qx
