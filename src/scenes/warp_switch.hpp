// A house-like piece that opens a portal once supplied. The board notifies it of every
// power change on its tile; opening the portal comes with the warp zones.
#pragma once

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/template.hpp"

namespace engine {
class GameObject;
class Animator;
}  // namespace engine

namespace qx {

class HouseScript;

class WarpSwitch : public engine::Component {
public:
    bool activated = false;
    engine::TemplateRef warpObject;
    int warpZoneNumber = 0;
    engine::TemplateRef dustFx;
    engine::Ref<engine::Animator> animator;
    engine::Ref<HouseScript> hs;
    bool forceSwitchEnabled = false;
    engine::Ref<engine::GameObject> iconDone;
    bool isStarted = false;

    void PowerChange();
};

}  // namespace qx
