// The level select: a drawer from the bottom of the screen. Its origin is the point the
// controller slides (open at local y -210 on a 3:2 or wider screen); the panel spans
// 300 units from 70 below that point. At the left the two tabs (regular and winter
// levels), then the page arrows around a grid of 6 x 3 level buttons; on the last page
// two final buttons take the place of the grid's lower rows. The winter group holds 12
// buttons in two rows and the trophy.
#include <string>

#include "content/scenes/menu_interface.hpp"
#include "content/scenes/menu_widgets.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/ui.hpp"
#include "engine/world.hpp"
#include "flow/game_manager.hpp"

namespace qx::content {

using engine::GameObject;
using namespace menu;

namespace {

constexpr float kWidth = 800, kHeight = 300;  // 160 x 60 art pixels
constexpr float kCentreY = 80;                // the panel's centre above its origin
constexpr float kButton = 80;                 // 16 art pixels
// Columns stand at x -170, -80, 10, 100, 190 and 280, rows at y 170, 80 and -10. Buttons of 80 on
// a step of 90 leave gaps of 10.
constexpr float kColumn0 = -170, kRow0 = 170, kStep = 90;
constexpr float kTabX = -330;
// Midway between the third and fourth columns: -170 + 225 = 55.
constexpr float kGridCentreX = kColumn0 + 2.5f * kStep;
constexpr int kColumns = 6;
constexpr float kTrophyScale = 140;
constexpr float kIconX = 20, kIconY = -2;

const std::string kGui = "GUI";

// Makes a small picture on the marks' draw order, hidden unless asked otherwise, and returns a
// reference the controller can keep to show or hide it.
engine::Ref<GameObject> Mark(GameObject& parent, const std::string& name, const std::string& sprite, float x, float y,
                             bool active = false) {
    GameObject& o = Place(parent, name, x, y, active);
    WorldPicture(o, sprite, kGui, MenuLayout::kLevelsMarks);
    return engine::Ref<GameObject>(&o);
}

engine::TextLabel& NumberLabel(GameObject& button, float size = 30) {
    GameObject& label = Place(button, "Label", 0, 4);
    return Text(label, "", size, kInk, kButton, 40);
}

// Slots fill each row from the left: slot 8 is column 2 of row 1, at x 10, y 80. The same index is
// used for the click and for the four controller arrays, so they must stay in step.
void LevelSlot(GameObject& group, GameManager& gm, int i) {
    const float x = kColumn0 + kStep * static_cast<float>(i % kColumns);
    const float y = kRow0 - kStep * static_cast<float>(i / kColumns);
    GameObject& b = Place(group, "Level" + std::to_string(i), x, y);
    Picture(b, "menu/level_open", kButton, kButton);
    RefuseWhileLocked(Press(b, OnController([i](GameManager& g) { g.ClickLevel(i); })));
    NumberLabel(b);
    const size_t k = static_cast<size_t>(i);
    gm.lvlBtns[k] = &b;
    // Found by name, so NumberLabel has to run first and its child has to stay called "Label".
    gm.lvltxtsBtns[k] = b.find_child("Label");
    gm.lvlstrawberriesBtns[k] = Mark(b, "Strawberry", "menu/icon_strawberry", kIconX, kIconY);
    gm.lvlwarpsBtns[k] = Mark(b, "Warp", "menu/icon_warp", kIconX, kIconY);
}

// A final button over two rows and three columns of the grid, with its padlock and
// what is still missing: the icon of the collectible and the counter.
engine::Button& FinalButton(GameObject& group, const std::string& name, const std::string& art, float x, int slot) {
    // Centred between the second and third rows, at y 35. The size spans the gaps as well: 3 x 80
    // + 2 x 10 = 260 wide and 2 x 80 + 10 = 170 high. It starts hidden, as it belongs to the last
    // page only.
    GameObject& b = Place(group, name, x, kRow0 - 1.5f * kStep, false);
    Picture(b, art, 3 * kButton + 2 * (kStep - kButton), 2 * kButton + (kStep - kButton));
    engine::Button& button = Press(b, OnController([slot](GameManager& g) { g.ClickLevel(slot); }));
    RefuseWhileLocked(button);
    return button;
}

void Finals(GameObject& group, GameManager& gm) {
    // The middle columns of the two halves, x -80 and 190. The buttons then cover -210 to 50 and
    // 60 to 320, which keeps the grid's gap of 10 between them.
    const float left = kColumn0 + kStep, right = kColumn0 + 4 * kStep;
    engine::Button& strawberries = FinalButton(group, "FinalButton", "menu/final_strawberry", left, 6);
    engine::Button& warps = FinalButton(group, "FinalWarpButton", "menu/final_warp", right, 7);
    gm.finalbtn = &strawberries;
    gm.finalWarpbtn = &warps;
    // The final buttons use entries 18 and 19, after the grid's 0 to 17, but their clicks report
    // slots 6 and 7, the first two of the second row that they cover. The two numberings must not
    // be mixed up.
    gm.lvlBtns[18] = &strawberries.game_object();
    gm.lvlBtns[19] = &warps.game_object();

    struct Decor {
        GameObject* button;
        const char* icon;
        size_t entry;
    };
    for (const Decor d : {Decor{&strawberries.game_object(), "menu/icon_strawberry", 18},
                          Decor{&warps.game_object(), "menu/icon_warp", 19}}) {
        // The padlock over the window, what is missing on the band below it.
        engine::Ref<GameObject> padlock = Mark(*d.button, "Padlock", "menu/padlock", 0, 25, true);
        (d.entry == 18 ? gm.padlockfinale : gm.padlockfinalewarp) = padlock;
        GameObject& need = Place(*d.button, "Missing", 0, -40);
        // For a final button the text entry is this whole group, not a single label, so switching
        // it off hides the icon and the counter together.
        gm.lvltxtsBtns[d.entry] = &need;
        engine::Ref<GameObject> icon = Mark(need, "Icon", d.icon, -40, 0, true);
        GameObject& counter = Place(need, "Counter", 15, 0);
        engine::TextLabel& text = Text(counter, "", 26, kInk, 110, 36);
        // Each final button fills both mark arrays. The mark of its own collectible is the icon
        // inside the missing group, visible from the start; the other kind is a separate mark in
        // the upper right, hidden at first.
        if (d.entry == 18) {
            gm.lvlstrawberriesBtns[18] = icon;
            gm.strawberryText = &text;
            gm.lvlwarpsBtns[18] = Mark(*d.button, "Warp", "menu/icon_warp", 95, 60);
        } else {
            gm.lvlwarpsBtns[19] = icon;
            gm.warpText = &text;
            gm.lvlstrawberriesBtns[19] = Mark(*d.button, "Strawberry", "menu/icon_strawberry", 95, 60);
        }
    }
}

// Starts hidden while the regular group starts shown, so the two do not overlap on the same grid
// positions.
void WinterGroup(GameObject& panel, GameManager& gm) {
    GameObject& group = Place(panel, "WinterLevels", 0, 0, false);
    gm.levelsButtonsContainer_winter = &group;
    for (int k = 0; k < 12; ++k) {
        const float x = kColumn0 + kStep * static_cast<float>(k % kColumns);
        const float y = kRow0 - kStep * static_cast<float>(k / kColumns);
        GameObject& b = Place(group, "WinterLevel" + std::to_string(k), x, y);
        Picture(b, "menu/level_open", kButton, kButton);
        // Winter levels are numbered from 0 on their own and go to a separate handler, apart from
        // the regular slots.
        auto& button = Press(b, OnController([k](GameManager& g) { g.ClickedWinterLevel(k); }));
        RefuseWhileLocked(button);
        GameObject& cap = Place(b, "Snow", 0, 30);
        // The snow lies over the button, so it must not take the tap meant for it.
        Picture(cap, "menu/winter_cap", kButton, 20).raycast_target = false;
        NumberLabel(b);
        gm.buttonsLevels_winter.emplace_back(&button);
    }
    // The third row, y -10, which the twelve buttons leave free.
    const float trophyY = kRow0 - 2 * kStep;
    gm.WinterTrophy = Mark(group, "WinterTrophy", "menu/trophy_won", kGridCentreX, trophyY);
    // Both trophies stand on the same spot and this one starts visible, so whoever shows one has
    // to hide the other.
    gm.WinterTrophyNotWon = Mark(group, "WinterTrophyNotWon", "menu/trophy_not_won", kGridCentreX, trophyY, true);
    // Set after Mark, so this scale replaces the one the picture was made with.
    gm.WinterTrophy->transform().set_local_scale({kTrophyScale, kTrophyScale, kTrophyScale});
    gm.WinterTrophyNotWon->transform().set_local_scale({kTrophyScale, kTrophyScale, kTrophyScale});
}

void Tabs(GameObject& panel, GameManager& gm) {
    GameObject& regular = Place(panel, "BtnSetNormalLevels", kTabX, kCentreY + 50);
    // The regular tab starts with the current look and the winter tab with the plain one, matching
    // the group that is shown first.
    Picture(regular, "menu/level_current", kButton, kButton);
    Press(regular, OnController([](GameManager& g) { g.ShowNormalLevels(); }));
    Picture(Place(regular, "Icon", 0, 3), "menu/tab_levels", 60, 60).raycast_target = false;
    gm.BtnSetNormalLevels = &regular;

    GameObject& winter = Place(panel, "BtnSetWinterLevels", kTabX, kCentreY - 50);
    Picture(winter, "menu/level_open", kButton, kButton);
    RefuseWhileLocked(Press(winter, OnController([](GameManager& g) { g.ShowWinterLevels(); })));
    gm.BtnSetWinterLevels = &winter;
    // The winter tab holds two sets of decoration, and it starts in the locked state: this one
    // hidden, the padlock and count shown.
    GameObject& open = Place(winter, "Unlocked", 0, 3, false);
    Picture(open, "menu/tab_winter", 60, 60).raycast_target = false;
    gm.BtnSetWinterLevels_unlockedSet = &open;
    GameObject& locked = Place(winter, "Locked", 0, 0);
    Picture(Place(locked, "Padlock", 0, 14), "menu/padlock_small", 30, 35).raycast_target = false;
    GameObject& count = Place(locked, "Count", 0, -20);
    gm.winterButtonStrawberryText = &Text(count, "0 / 9", 20, kInk, 76, 26);
    gm.BtnSetWinterLevels_lockedSet = &locked;
}

// The side is part of the picture names: "left" needs arrow_left, arrow_left_pressed and
// arrow_left_off. The change, -1 or +1, is what a click adds to the page.
engine::Button& PageArrow(GameObject& panel, const std::string& name, const std::string& side, float x, int change) {
    GameObject& o = Place(panel, name, x, kCentreY);
    Picture(o, "menu/arrow_" + side, 40, 80);
    auto& b = Press(o, OnController([change](GameManager& g) { g.ChangeLevelPage(change); }),
                    "menu/arrow_" + side + "_pressed");
    b.disabled_sprite = Art(o, "menu/arrow_" + side + "_off");
    return b;
}

}  // namespace

// Builds the drawer switched off and at its hidden height, and stores its parts in the controller,
// which keeps plain pointers to many of them. The panel must therefore live as long as the
// controller uses it.
void build_level_select(GameObject& canvas, GameManager& gm) {
    GameObject& panel = Place(canvas, "LevelSelect", 0, MenuLayout::kLevelsHiddenY, false);
    auto& own = panel.add_component<engine::Canvas>();
    own.sorting_order = MenuLayout::kLevelsCanvas;
    Area(panel, "LevelsWindow", kWidth, kHeight, 0, kCentreY);
    gm.levelSelect = &panel;
    gm.canvasLEVELS = &own;

    GameObject& back = Place(panel, "Background", 0, kCentreY);
    gm.bgLEVELS = &WorldPicture(back, "menu/levels_panel", kGui, MenuLayout::kLevelsBackground);
    // The panel catches every tap on it, so none reaches the board's buttons below.
    GameObject& catcher = Place(panel, "Catcher", 0, kCentreY);
    // Without a sprite and with zero alpha it shows nothing, but it stays a raycast target, unlike
    // the icons, which are taken out of hit testing.
    Picture(catcher, "", kWidth, kHeight).color = {1, 1, 1, 0};

    auto& assets = panel.world().assets();
    // Three looks (plain, strawberry, warp) in three states (open, locked, current), nine pictures
    // that the controller can put on a button without loading them itself.
    gm.levelBtn = assets.sprite("menu/level_open");
    gm.levelDisBtn = assets.sprite("menu/level_locked");
    gm.clickedLevelBtn = assets.sprite("menu/level_current");
    gm.strawlevelBtn = assets.sprite("menu/level_strawberry_open");
    gm.strawlevelDisBtn = assets.sprite("menu/level_strawberry_locked");
    gm.strawclickedLevelBtn = assets.sprite("menu/level_strawberry_current");
    gm.warplevelBtn = assets.sprite("menu/level_warp_open");
    gm.warplevelDisBtn = assets.sprite("menu/level_warp_locked");
    gm.warpclickedLevelBtn = assets.sprite("menu/level_warp_current");

    Tabs(panel, gm);
    // The arrows stand at x -240 and 350, each 295 from the grid's centre at 55. At 40 wide, the
    // left one ends at -220, 10 short of the first column.
    gm.changePageLeft = &PageArrow(panel, "ChangePageLeft", "left", kColumn0 - 70, -1);
    gm.changePageRight = &PageArrow(panel, "ChangePageRight", "right", kColumn0 + 5 * kStep + 70, +1);

    GameObject& regular = Place(panel, "NormalLevels", 0, 0);
    gm.levelsButtonsContainer_normal = &regular;
    for (int i = 0; i < GameManager::kLevelSlots; ++i) LevelSlot(regular, gm, i);
    // The final buttons share the regular group with the slots, so hiding that group for the
    // winter tab hides them too.
    Finals(regular, gm);
    WinterGroup(panel, gm);
}

}  // namespace qx::content
