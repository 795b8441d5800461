// The menus of the scene controller, built on its own object so that they live across
// scene loads: one canvas in front of the main camera holding
//   - at the top-left corner, the menu button and the strip that slides out under it
//     (`MenuBtnHolder`) with the level-select, options and quit buttons;
//   - the options panel (`optionsMenu`): sound and music switches, the achievements
//     button, the reset button, the thirteen language buttons and the credits;
//   - the level select (`levelSelect`): five pages of 18 level buttons with the page
//     arrows and the final buttons, the twelve winter levels, the two tabs and the trophy.
// Every reference the controller's menu operations use is set here. Layout is in canvas
// units, a hundredth of a world unit, around the view's centre.
#pragma once

namespace engine {
class GameObject;
}

namespace qx {
class GameManager;
}

namespace qx::content {

struct MenuLayout {
    // Drawing orders on the "GUI" layer: above the level's own interface (0 to 120).
    static constexpr int kLevelsBackground = 205;
    static constexpr int kLevelsCanvas = 210;
    static constexpr int kLevelsMarks = 212;  // icons, padlocks and trophies over the buttons
    static constexpr int kOptionsCanvas = 220;
    static constexpr int kMenuCanvas = 230;
    // What the player must be told, on the layer "overEverything" above its pictures.
    static constexpr int kNoticeCanvas = 1000;
    // Where the hidden panels wait.
    static constexpr float kLevelsHiddenY = -600;
    static constexpr float kOptionsHiddenY = 600;
    static constexpr float kStripClosedX = -140;
};

void build_menu_interface(engine::GameObject& root, GameManager& gm);
void build_options_panel(engine::GameObject& canvas, GameManager& gm);
void build_level_select(engine::GameObject& canvas, GameManager& gm);

}  // namespace qx::content
