// The build button that handed out a built tower, and the tower, kept for undo.
#pragma once

#include "engine/game_object.hpp"
#include "engine/ref.hpp"
#include "input/event_trigger_proxy.hpp"

namespace qx {

struct ButtonTowerPair {
    engine::Ref<EventTriggerProxy> button;
    engine::Ref<engine::GameObject> tower;
};

}  // namespace qx
