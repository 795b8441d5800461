#include "menus/quit_on_double_escape.hpp"

#include "engine/debug.hpp"
#include "engine/input.hpp"
#include "engine/world.hpp"
#include "flow/game_manager.hpp"

namespace qx {

void QuitOnDoubleEscape::update() {
    if (androidOnly && !GameManager::IS_ANDROID) return;
    if (!world().input().key_down(engine::Key::escape)) return;
    if (backCount > 0) {
        engine::Debug::Log("Quitting");
        world().app().quit();
        return;
    }
    engine::Debug::Log("Starting countdown");
    ++backCount;
    stop_all_routines();
    start_routine(CancelExit());
}

engine::Routine QuitOnDoubleEscape::CancelExit() {
    // The two presses are the player's: the delay lasts as long at any game speed.
    co_await engine::wait_seconds(countResetDelay * world().time().time_scale());
    engine::Debug::Log("Resetting exit count");
    backCount = 0;
}

}  // namespace qx
