// A tap during a wait that only shows something (the year screen, the wait after a win)
// skips it to its end. The skip is part of a faster game speed: at the game's own pace
// every wait plays out in full, as it always has.
#pragma once

namespace engine {
class World;
}

namespace qx {

// A press of the pointer (or a touch), Space or Enter in this frame, while the game runs
// faster than its own pace.
bool WaitSkipRequested(const engine::World& world);

}  // namespace qx
