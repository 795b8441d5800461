// The menus on a phone held upright: every control at least 110 canvas units (44 CSS
// pixels of a screen 390 pixels wide, whose view is laid out as 975 units wide). The corner's menu button and strip grow;
// the options panel stacks its rows in a tall panel (switches; hint and reset; the comfort
// row in two; the languages three a row; the credits); the level select grows by half,
// with its tabs and page arrows in a row under the grid.
#include <string>

#include "content/scenes/menu_interface.hpp"
#include "engine/game_object.hpp"
#include "engine/world.hpp"
#include "menus/upright_layout.hpp"

namespace qx::content {

using engine::GameObject;
using Place = UprightLayout::Place;

namespace {

// The options panel, 940 x 1370 canvas units (188 x 274 art pixels), rows from the top.
constexpr float kOptionsTop = 685;
constexpr float kSwitchRow = kOptionsTop - 90, kButtonRow = kOptionsTop - 221;
constexpr float kComfortRows[2] = {kOptionsTop - 354, kOptionsTop - 478};
constexpr float kLanguageTop = kOptionsTop - 616, kLanguageStep = 125, kLanguageColumn = 300;
constexpr float kCreditRows[2] = {-520, -595};
constexpr float kCreditColumn = 230;

void Add(std::vector<Place>& places, GameObject& root, const std::string& path, engine::Vec2 at, float scale) {
    if (GameObject* o = root.find_child(path)) places.push_back({o, at, true, {scale, scale}});
}

void OptionsPanel(std::vector<Place>& places, GameObject& canvas) {
    GameObject* panel = canvas.find_child("OptionsMenu");
    if (!panel) return;
    Place own{panel, {}, false};
    own.fills = true;
    own.size = {940, 1370};
    own.picture = panel->world().assets().sprite("menu/options_panel_upright");
    places.push_back(own);
    Add(places, *panel, "SoundSwitch", {-320, kSwitchRow}, 1.5f);
    Add(places, *panel, "MusicSwitch", {-180, kSwitchRow}, 1.5f);
    Add(places, *panel, "AchievementsButton", {-40, kSwitchRow}, 1.5f);
    Add(places, *panel, "FullScreenKey", {240, kSwitchRow}, 1.5f);
    Add(places, *panel, "HintButton", {-270, kButtonRow}, 1.85f);
    Add(places, *panel, "ResetButton", {190, kButtonRow}, 1.85f);
    Add(places, *panel, "SpeedButton", {-200, kComfortRows[0]}, 1.9f);
    Add(places, *panel, "PlaceByTapButton", {172, kComfortRows[0]}, 1.9f);
    Add(places, *panel, "CalmButton", {-162, kComfortRows[1]}, 1.9f);
    Add(places, *panel, "UndoAllButton", {210, kComfortRows[1]}, 1.9f);
    for (int id = 0; id < 13; ++id) {
        const float x = static_cast<float>(id % 3 - 1) * kLanguageColumn;
        const float y = kLanguageTop - static_cast<float>(id / 3) * kLanguageStep;
        Add(places, *panel, "Language" + std::to_string(id), {id == 12 ? 0 : x, y}, 2.8f);
    }
    Add(places, *panel, "ZelmText", {-kCreditColumn, kCreditRows[0]}, 1.15f);
    Add(places, *panel, "VarnoText", {kCreditColumn, kCreditRows[0]}, 1.15f);
    Add(places, *panel, "ObriltText", {-kCreditColumn, kCreditRows[1]}, 1.15f);
    Add(places, *panel, "DunseText", {kCreditColumn, kCreditRows[1]}, 1.15f);
}

void LevelSelect(std::vector<Place>& places, GameObject& canvas) {
    GameObject* panel = canvas.find_child("LevelSelect");
    if (!panel) return;
    // The grid (centred 55 units right of the panel's origin) moves to the middle; the
    // panel's box and background gather round it.
    constexpr engine::Vec2 kBox{570, 470}, kCentre{0, -3};
    constexpr float kRow = -140, kGrid = -55;
    Place own{panel, {}, false, {1.5f, 1.5f}};
    own.fills = true;
    own.size = kBox;
    own.boxOffset = kCentre;
    places.push_back(own);
    Place back{panel->find_child("Background"), kCentre};
    back.picture = panel->world().assets().sprite("menu/levels_panel_upright");
    places.push_back(back);
    Place catcher{panel->find_child("Catcher"), kCentre};
    catcher.size = kBox;
    places.push_back(catcher);
    Add(places, *panel, "NormalLevels", {kGrid, 0}, 1);
    Add(places, *panel, "WinterLevels", {kGrid, 0}, 1);
    Add(places, *panel, "BtnSetNormalLevels", {kGrid - 170, kRow}, 1);
    Add(places, *panel, "BtnSetWinterLevels", {kGrid - 80, kRow}, 1);
    Add(places, *panel, "ChangePageLeft", {kGrid + 180, kRow}, 1.9f);
    Add(places, *panel, "ChangePageRight", {kGrid + 280, kRow}, 1.9f);
}

}  // namespace

void add_upright_layout(GameObject& canvas) {
    auto& layout = canvas.add_component<UprightLayout>();
    if (GameObject* corner = canvas.find_child("TopLeft")) {
        Place place{corner, {}, false, {1.4f, 1.4f}};
        place.fills = true;
        layout.upright.push_back(place);
    }
    OptionsPanel(layout.upright, canvas);
    LevelSelect(layout.upright, canvas);
}

}  // namespace qx::content
