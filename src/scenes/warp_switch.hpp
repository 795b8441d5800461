// A house-like piece that opens a portal once supplied. Its tile notifies it of every
// power change; once its house is supplied the portal opens on the tile, the switch
// hides and the tile's resource goes. Switches show only where warp zones exist and
// after their introduction (or when forced); the badge on a switch says its warp zone
// has been won.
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
    void ClearResources();
    // Called by the switch's animations: hidden while waiting to drop in, and the puff
    // of its landing.
    void SetWaitForSpawn(bool isWaiting);
    void SpawnDust();

protected:
    void start() override;
    void update() override;

private:
    void FirstFrame();
};

}  // namespace qx
