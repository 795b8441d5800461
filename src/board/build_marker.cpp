/*
 * Turns build and preview states into parameters on two animators: one tells whether a tower may
 * stand on the tile, the other, looked up on willPowerMarker, what the dragged tower would do to
 * it. The StartWill methods activate the marker object first and write to its animator only if
 * that is then live; the matching cancels switch the object off again. A missing object or
 * animator just skips the step that needs it.
 */
#include "board/build_marker.hpp"

#include "engine/game_object.hpp"
#include "engine/render/animator.hpp"

namespace qx {

// Fills only references that are still empty, so repeated calls are harmless and an animator
// assigned beforehand is kept.
void BuildMarker::Init() {
    if (!canBuildAnimator) canBuildAnimator = get_component<engine::Animator>();
    if (!willPowerAnimator) {
        if (engine::GameObject* m = willPowerMarker.get()) {
            willPowerAnimator = m->get_component<engine::Animator>();
        }
    }
}

bool BuildMarker::PreviewAnimatorLive() const {
    engine::Animator* a = willPowerAnimator.get();
    return a && a->is_active_and_enabled();
}

void BuildMarker::StartBuild(bool canBuild, bool warp) {
    Init();
    engine::Animator* a = canBuildAnimator.get();
    if (!a) return;
    if (!canBuild) {
        a->set_integer("state", CAN_BUILD_OFF);
        return;
    }
    a->set_integer("state", CAN_BUILD_ALLOW);
    if (warp) a->set_bool("warp", true);
}

void BuildMarker::OverBuild(bool canBuild) {
    Init();
    if (engine::Animator* a = canBuildAnimator.get()) {
        a->set_integer("state", canBuild ? CAN_BUILD_PLACE : CAN_BUILD_DISALLOW);
    }
}

void BuildMarker::CancelOverBuild(bool canBuild) {
    Init();
    // Passing false does not clear a warp flag set earlier, since StartBuild only ever raises it.
    StartBuild(canBuild, false);
}

void BuildMarker::CancelBuild() {
    Init();
    if (engine::Animator* a = canBuildAnimator.get()) a->set_integer("state", CAN_BUILD_OFF);
}

void BuildMarker::StartWillPowerUp(bool blocked, int power) {
    if (engine::GameObject* m = willPowerMarker.get()) m->set_active(true);
    if (!PreviewAnimatorLive()) return;
    willPowerAnimator->set_bool("blocked", blocked);
    // A blocked preview shows power 0 whatever the tower would give: (true, 1) writes 0, (false,
    // -1) writes -1.
    willPowerAnimator->set_integer("power", blocked ? 0 : power);
}

void BuildMarker::CancelWillPowerUp() {
    if (engine::GameObject* m = willPowerMarker.get()) m->set_active(false);
}

void BuildMarker::StartWillShift(int shiftX, int shiftY, bool canBuild) {
    Init();
    if (engine::GameObject* m = willPowerMarker.get()) m->set_active(true);
    if (!PreviewAnimatorLive()) return;
    willPowerAnimator->set_bool("blocked", !canBuild);
    // Only steps of exactly 1 or -1 match, and X is tested before Y, so (-1, 1) shows left. Any
    // other pair leaves the parameter as it was.
    if (shiftX == -1) {
        willPowerAnimator->set_integer("shift", CAN_SHIFT_LEFT);
    } else if (shiftX == 1) {
        willPowerAnimator->set_integer("shift", CAN_SHIFT_RIGHT);
    } else if (shiftY == -1) {
        willPowerAnimator->set_integer("shift", CAN_SHIFT_DOWN);
    } else if (shiftY == 1) {
        willPowerAnimator->set_integer("shift", CAN_SHIFT_UP);
    }
}

void BuildMarker::CancelWillShift() {
    Init();
    // Must precede the deactivation: on an inactive object the animator is no longer live, and the
    // reset would be skipped.
    if (PreviewAnimatorLive()) willPowerAnimator->set_integer("shift", 0);
    if (engine::GameObject* m = willPowerMarker.get()) m->set_active(false);
}

void BuildMarker::StartWillBomb(bool canBuild) {
    Init();
    if (engine::GameObject* m = willPowerMarker.get()) m->set_active(true);
    if (!PreviewAnimatorLive()) return;
    willPowerAnimator->set_bool("blocked", !canBuild);
    willPowerAnimator->set_bool("bombed", true);
}

void BuildMarker::CancelWillBomb() {
    Init();
    if (PreviewAnimatorLive()) willPowerAnimator->set_bool("bombed", false);
    if (engine::GameObject* m = willPowerMarker.get()) m->set_active(false);
}

}  // namespace qx
