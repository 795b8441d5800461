// A house: needs a list of resources, counts every arrival, shows a marker per need and
// is supplied (`powered`) once every need has been met by an arrival of its kind.
#pragma once

#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {
class GameObject;
class SpriteRenderer;
class Animator;
}  // namespace engine

namespace qx {

class HouseScript : public engine::Component {
public:
    std::vector<int> requiredResources;
    std::vector<int> currentResources;
    int size = 1;
    std::vector<engine::Ref<engine::GameObject>> markers;
    std::vector<engine::Ref<engine::SpriteRenderer>> markerRenderers;
    static thread_local float currentMarkerDelay;
    float perMarkerDelayAdd = 0.12f;
    bool powered = false;
    bool pendingPowered = false;
    bool creep = false;
    bool creeped = false;
    std::vector<int> lastResources;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::SpriteRenderer> sprite;
    bool isMine = false;
    bool ignorResourceType = false;
    float mix = 0;
    int flashColorId = 0, flashMixId = 0;

    void UpdateResources(int powerChange);
    void PendingPowerChange(int powerChange);
    bool IsPowered() const { return powered; }
    bool IsPendingPowered() const { return pendingPowered; }
    bool IsCreeped() const { return creeped; }
    bool IsMine() const { return isMine; }
    // Covering a house unlights its markers, which stay unlit while it is covered; the
    // next update after the creep has gone lights them again.
    void SetCreeped(bool creeped);
    void MapFinishedTween();
    void FlashPowered();
    void FlashPowerDown();

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    void SpawnBubble();
    void CreateMarkers(int count);
    void CreateMarker(const std::string& name, float x, float y);
    void UnlightMarkers();
    void Flash(float r, float g, float b);
    int currentLevel() const;
};

}  // namespace qx
