#include "content/scenes/menu_interface.hpp"

#include "content/scenes/menu_widgets.hpp"
#include "engine/ui/ui.hpp"
#include "flow/game_manager.hpp"
#include "menus/menu_canvas_fit.hpp"
#include "menus/progress_notice.hpp"
#include "menus/quit_on_double_escape.hpp"

namespace qx::content {

using engine::GameObject;
using namespace menu;

namespace {

constexpr float kButton = 80;           // the strip's buttons, 16 art pixels
constexpr float kStripWidth = 90;
constexpr float kStripHeight = 190;
constexpr float kStripTop = -92;        // under the menu button
constexpr float kMenuButtonAt = 42;     // its centre, in from the corner both ways
constexpr float kNoticeWidth = 760, kNoticeHeight = 48;

void StripButton(GameObject& strip, const std::string& name, float y, const std::string& art,
                 std::function<void(GameManager&)> click) {
    GameObject& b = Place(strip, name, -kStripWidth / 2 + 3, y);
    Picture(b, "menu/button_" + art, kButton, kButton);
    Press(b, OnController(std::move(click)), "menu/button_" + art + "_pressed");
}

void BuildStrip(GameObject& corner, GameManager& gm) {
    GameObject& menuButton = Place(corner, "MenuButton", kMenuButtonAt, -kMenuButtonAt);
    Picture(menuButton, "menu/button_menu", kButton, kButton);
    Press(menuButton, OnController([](GameManager& g) { g.ShowMenu(); }), "menu/button_menu_pressed");
    // The menu button belongs to the strip for the tap-outside check, or a tap on it
    // would close the strip and open it again.
    Area(menuButton, "BtnHolder", kButton, kButton);

    // The strip's origin is its top-right corner: at x -140 it is out of view.
    GameObject& strip = Place(corner, "MenuBtnHolder", MenuLayout::kStripClosedX, kStripTop);
    Area(strip, "BtnHolder", kStripWidth, kStripHeight, -kStripWidth / 2, -kStripHeight / 2);
    GameObject& back = Place(strip, "Strip", -kStripWidth / 2, -kStripHeight / 2);
    Picture(back, "menu/strip", kStripWidth, kStripHeight).raycast_target = true;
    StripButton(strip, "LevelsButton", -50, "levels", [](GameManager& g) { g.ShowLevels(); });
    StripButton(strip, "OptionsButton", -140, "options", [](GameManager& g) { g.ShowOptions(); });
    StripButton(strip, "ExitButton", -235, "exit", [](GameManager& g) { g.QuitApplication(); });
    gm.MenuBtnHolder = &strip;
    gm.exitBtn = strip.find_child("ExitButton");
}

// The progress store's notices, over everything at the top of the view.
void BuildProgressNotice(GameObject& canvas, GameObject& corner) {
    GameObject& holder = Place(canvas, "ProgressNotice", 0, 0);
    auto& notice = holder.add_component<ProgressNotice>();
    GameObject& banner = Place(holder, "Banner", 0, 0, false);
    // Over the year screen and the fades too: a save fails just as a won level fades out.
    auto& over = banner.add_component<engine::Canvas>();
    over.sorting_layer = "overEverything";
    over.sorting_order = MenuLayout::kNoticeCanvas;
    Picture(banner, "", kNoticeWidth, kNoticeHeight).color = {kInk.r, kInk.g, kInk.b, 0.85f};
    GameObject& label = Place(banner, "Label", 0, 2);
    notice.label = &Text(label, "", 20, kPale, kNoticeWidth - 20, kNoticeHeight - 8);
    notice.banner = &banner;
    notice.topLeft = &corner;
}

}  // namespace

void build_menu_interface(GameObject& root, GameManager& gm) {
    GameObject& canvas = Place(root, "MenuCanvas", 0, 0);
    canvas.transform().set_local_scale({1 / kUnitsPerWorld, 1 / kUnitsPerWorld, 1});
    canvas.add_component<engine::Canvas>().sorting_order = MenuLayout::kMenuCanvas;
    GameObject& corner = Place(canvas, "TopLeft", 0, 0);
    build_level_select(canvas, gm);
    build_options_panel(canvas, gm);
    BuildStrip(corner, gm);
    BuildProgressNotice(canvas, corner);
    canvas.add_component<MenuCanvasFit>().topLeft = &corner;
    root.add_component<QuitOnDoubleEscape>();
}

}  // namespace qx::content
