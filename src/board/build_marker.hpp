// A tile's build marker: whether the dragged tower may be built on the tile, and the
// preview marker that shows what the tower would do to this tile.
#pragma once

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {
class GameObject;
class Animator;
}  // namespace engine

namespace qx {

class BuildMarker : public engine::Component {
public:
    static constexpr int CAN_BUILD_OFF = 0;
    static constexpr int CAN_BUILD_ALLOW = 1;
    static constexpr int CAN_BUILD_DISALLOW = 2;
    static constexpr int CAN_BUILD_PLACE = 3;
    static constexpr int CAN_SHIFT_UP = 4;
    static constexpr int CAN_SHIFT_DOWN = 5;
    static constexpr int CAN_SHIFT_LEFT = 6;
    static constexpr int CAN_SHIFT_RIGHT = 7;

    engine::Ref<engine::GameObject> willPowerMarker;
    engine::Ref<engine::Animator> canBuildAnimator;
    engine::Ref<engine::Animator> willPowerAnimator;

    void Init();
    void StartBuild(bool canBuild, bool warp);
    void OverBuild(bool canBuild);
    void CancelOverBuild(bool canBuild);
    void CancelBuild();
    void StartWillPowerUp(bool blocked, int power);
    void CancelWillPowerUp();
    void StartWillShift(int shiftX, int shiftY, bool canBuild);
    void CancelWillShift();
    void StartWillBomb(bool canBuild);
    void CancelWillBomb();

private:
    bool PreviewAnimatorLive() const;
};

}  // namespace qx
