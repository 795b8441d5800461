// Script commands that work the menus as a player's pointer would:
//
//   tap NAME    press and release the pointer on the centre of the active interface
//               object named NAME (a button of the menus, the end screen, a level's
//               interface); fails when no such object is shown.
#pragma once

namespace engine {
class ScriptRunner;
}

namespace qx::content {

void register_menu_commands(engine::ScriptRunner& script);

}  // namespace qx::content
