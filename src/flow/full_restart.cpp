/*
 * Turns a hard press into a call to GameManager::RestartAll: pointer events only raise or drop a
 * flag, and the per-frame update reads the touch pressure while that flag is up.
 */
#include "flow/full_restart.hpp"

#include "engine/debug.hpp"
#include "engine/ui/ui.hpp"
#include "engine/world.hpp"
#include "flow/game_manager.hpp"

namespace qx {

namespace {

constexpr float kHardPress = 3.0f;
constexpr int kPrimaryPointer = 0;

}  // namespace

void FullRestart::start() {
    if (!gameManager) gameManager = GameManager::instance;
    auto* trigger = get_component<engine::EventTrigger>();
    if (!trigger) return;
    using Type = engine::EventTrigger::Type;
    trigger->add(Type::pointer_down, [this](const engine::PointerEventData& d) {
        if (d.pointer_id == kPrimaryPointer) touching = true;
    });
    auto release = [this](const engine::PointerEventData& d) {
        if (d.pointer_id == kPrimaryPointer) touching = false;
    };
    trigger->add(Type::pointer_up, release);
    trigger->add(Type::pointer_exit, release);
}

void FullRestart::update() {
    if (!touching) {
        touchTime = 0;
        return;
    }
    const auto& touches = world().input().touches();
    // An empty touch list drops the flag too, so that a missed release cannot leave it up.
    if (touches.empty()) {
        touchTime = 0;
        touching = false;
        return;
    }
    touchTime += world().time().delta_time();
    // Exactly 3.0 already counts, and the flag stays up afterwards, so RestartAll is called again
    // in each frame the pressure holds.
    if (touches.front().pressure < kHardPress) return;
    GameManager* gm = gameManager.get();
    if (!gm) return;
    engine::Debug::Log(gm->RestartAll() ? "Returned all towers" : "Nothing to return");
}

}  // namespace qx
