// Every control a finger can press is at least 44 CSS pixels both ways on a phone held
// upright (390 x 844): the menu button and its strip, every button of the options panel
// and of the level select (regular and winter levels, tabs, page arrows), the build and
// restart buttons, the end screen's and the rating scene's buttons. The menus take their upright places
// there and their own places on a wide screen.
#include "menus/menu_world.hpp"

#include <algorithm>

#include "engine/render/camera.hpp"
#include "menus/upright_layout.hpp"

using namespace qx;
using qx::testing::MenuWorld;

namespace {

constexpr float kFinger = 44;  // CSS pixels
constexpr int kCssWidth = 390, kCssHeight = 844;

struct Control {
    std::string name;
    float width, height;  // screen pixels
};

// Every object a press acts on (a button or a pointer trigger with a rectangle), shown
// or not, measured in CSS pixels: the page shows the view across the whole width of the
// page, whatever number of pixels the game draws it in.
std::vector<Control> Controls(MenuWorld& w) {
    std::vector<Control> out;
    const engine::Camera* cam = w.world.main_camera();
    const float pixels = static_cast<float>(kCssWidth) / cam->view_rect().width;
    w.world.for_each_object([&](engine::GameObject& o) {
        const auto* rect = o.get_component<engine::UIRect>();
        if (!rect || (!o.get_component<engine::Button>() && !o.get_component<engine::EventTrigger>())) return;
        const engine::Vec3 s = o.transform().lossy_scale();
        out.push_back({o.name(), rect->size.x * std::abs(s.x) * pixels, rect->size.y * std::abs(s.y) * pixels});
    });
    return out;
}

std::vector<std::string> TooSmall(MenuWorld& w) {
    std::vector<std::string> small;
    for (const Control& c : Controls(w)) {
        if (std::min(c.width, c.height) < kFinger) {
            small.push_back(c.name + " " + std::to_string(c.width) + " x " + std::to_string(c.height) + " px");
        }
    }
    return small;
}

}  // namespace

TEST(TouchTargets, EveryControlIsAFingerWideOnAnUprightPhone) {
    MenuWorld w(engine::Platform::web);
    w.world.screen().set_size(kCssWidth, kCssHeight);
    w.open("LVL5");
    w.frames(2);
    ASSERT_TRUE(UprightLayout::IsUpright(w.world));
    const std::vector<Control> level = Controls(w);
    EXPECT_GT(level.size(), 60u) << "the level's, the strip's, the options' and the level select's controls";
    for (const std::string& s : TooSmall(w)) ADD_FAILURE() << "in a level: " << s;
    for (const char* scene : {"END", "RATEME"}) {
        ASSERT_TRUE(w.world.scenes().load_now(w.world, scene));
        w.frames(2);
        for (const std::string& s : TooSmall(w)) ADD_FAILURE() << "in " << scene << ": " << s;
    }
}

TEST(TouchTargets, UprightTheOpenPanelsFitTheViewAndClearTheMenuButton) {
    MenuWorld w(engine::Platform::web);
    w.world.screen().set_size(kCssWidth, kCssHeight);
    w.open("LVL5");
    const engine::Rect view = w.world.main_camera()->view_rect();
    auto inside = [&](engine::GameObject& panel) {
        const PanelExtent e = PanelExtent::Of(panel);
        const float y = panel.transform().position().y, s = panel.transform().lossy_scale().y / panel.transform().local_scale().y;
        EXPECT_GE(y + e.bottom * s, view.y - 1e-3) << panel.name();
        EXPECT_LE(y + e.top * s, view.y + view.height + 1e-3) << panel.name();
        return y + e.top * s;
    };
    w.gm->ShowOptions();
    w.frames(30);
    const float top = inside(w.options());
    engine::GameObject& menu = w.object("MenuButton");
    const float menuBottom = menu.transform().position().y -
                             menu.get_component<engine::UIRect>()->size.y / 2 * menu.transform().lossy_scale().y;
    EXPECT_LT(top, menuBottom) << "the panel's top is under the menu button";
    w.gm->HideOptions();
    w.frames(30);
    EXPECT_FALSE(w.options().active_self());
    w.gm->ShowLevels();
    w.frames(30);
    inside(w.levels());
    w.gm->HideLevels();
    w.frames(30);
    EXPECT_FALSE(w.levels().active_self());
}

TEST(TouchTargets, OnAWideScreenTheMenusKeepTheirOwnPlacesAndGoBackToThemWhenTheViewTurns) {
    MenuWorld w(engine::Platform::web);
    w.world.screen().set_size(1280, 720);
    w.open("LVL5");
    w.frames(2);
    engine::GameObject& english = *w.gm->languageBtns[0];
    const engine::Vec3 wide = english.transform().local_position();
    const float wideScale = english.transform().local_scale().x;
    w.world.screen().set_size(kCssWidth, kCssHeight);
    w.frames(2);
    EXPECT_NE(english.transform().local_position().y, wide.y);
    EXPECT_GT(english.transform().local_scale().x, wideScale);
    w.world.screen().set_size(1280, 720);
    w.frames(2);
    EXPECT_EQ(english.transform().local_position().x, wide.x);
    EXPECT_EQ(english.transform().local_position().y, wide.y);
    EXPECT_EQ(english.transform().local_scale().x, wideScale);
}
