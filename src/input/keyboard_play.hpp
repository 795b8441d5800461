// Play by keys, beside the pointer and through the same paths: a key presses and
// releases the build and restart buttons as the pointer does (their own handlers hear it),
// so every rule and lock of a press holds for a key too.
//
//   Space, Enter       take the offered tower (a press on the build button); while the
//                      tower is in hand, drop it on the cell it stands over (the release)
//   arrow keys         move the tower in hand over the board, a cell at a time, with the
//                      previews a drag shows
//   Escape             while a tower is in hand, send it back (the key is then not the
//                      back key for the rest of the frame)
//   Z, Backspace       a tap on the restart button: undo one turn
//   R                  the restart button held for as long as the key: a short press undoes
//                      one turn, a hold past 0.2 s every turn
//   M, S               flip the music switch, the sound switch (as their buttons do)
//   +, -               a faster or slower game speed (the options panel's row shows it)
//   H                  the hint
//   L                  open or close the level select (its own keys: menus/level_select_keys)
//
// It updates before the scene controller (content makes it first), as the interface's
// pointer events come before every update.
#pragma once

#include <string>

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {
class GameObject;
}

namespace qx {

class Hint;

class KeyboardPlay : public engine::Component {
public:
    engine::Ref<Hint> hint;
    // The cell the tower in hand goes to by keys; a new level starts it in the middle.
    int cellX = 2, cellY = 1;

protected:
    void update() override;

private:
    void Switches();
    void RestartKeys(engine::GameObject* restart);
    void TowerKeys();

    bool holding_ = false;      // a tower taken by keys is in hand
    bool tapping_ = false;      // a tap of the restart button lets go next frame
    bool restartHeld_ = false;  // R holds the restart button
    engine::Ref<engine::GameObject> restartPressed_;
    std::string scene_;
};

}  // namespace qx
