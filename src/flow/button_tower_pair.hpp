// The build button that handed out a built tower, and the tower, kept for undo; and the
// cell it was dropped on (tiles move between cells, so its tile's cell may change later),
// which retells the level's moves so far.
#pragma once

#include "engine/game_object.hpp"
#include "engine/ref.hpp"
#include "input/event_trigger_proxy.hpp"

namespace qx {

struct ButtonTowerPair {
    engine::Ref<EventTriggerProxy> button;
    engine::Ref<engine::GameObject> tower;
    int x = -1, y = -1;
};

}  // namespace qx
