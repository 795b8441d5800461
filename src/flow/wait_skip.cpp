/*
 * Checks one frame's input, so a wait must ask again in each frame.
 */
#include "flow/wait_skip.hpp"

#include "engine/input.hpp"
#include "engine/world.hpp"
#include "progress/comfort.hpp"

namespace qx {

bool WaitSkipRequested(const engine::World& world) {
    // The small margin keeps a rounding difference from passing as a faster speed.
    if (Comfort::GameSpeed(world) <= Comfort::SPEEDS.front() + 1e-4f) return false;
    const engine::Input& in = world.input();
    return in.button_down(0) || in.key_down(engine::Key::space) || in.key_down(engine::Key::enter);
}

}  // namespace qx
