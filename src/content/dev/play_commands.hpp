// Script commands that play a level as a player's pointer would, through the input
// state and the interface events (never by calling the controllers directly):
//
//   build X Y   wait (up to 15 s of game time) until a tower can be taken, press the
//               build button, move to the centre of cell (X, Y), release there, and
//               wait (up to 0.5 s) for the tower to be built; fails when no tower is
//               offered in time or the tower is refused;
//   undo        tap the restart button (a refused tap is not a failure);
//   undo-all    hold the restart button for 0.3 s;
//   wait-turn   wait (up to 60 s) until no turn, undo or lock is running.
//
// A cell outside the board is refused when the script is read.
#pragma once

namespace engine {
class ScriptRunner;
}

namespace qx::content {

void register_play_commands(engine::ScriptRunner& script);

}  // namespace qx::content
