// The scene controller's small menu: the slide-out strip of buttons, the options panel
// and what the back key does with it, closing the panels on a tap outside them, the
// language buttons, the progress reset, quitting and the achievement list.
#include <string>

#include "audio/sounds.hpp"
#include "engine/debug.hpp"
#include "engine/game_object.hpp"
#include "engine/input.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/ui/ui.hpp"
#include "engine/world.hpp"
#include "flow/game_manager.hpp"
#include "menus/menu_pointer.hpp"
#include "menus/options_window.hpp"
#include "menus/services_manager.hpp"
#include "menus/upright_layout.hpp"
#include "menus/view_height.hpp"
#include "progress/save_control.hpp"

namespace qx {

using engine::GameObject;

namespace {

constexpr float kMenuClosedX = -140;
constexpr float kMenuOpenX = 82;
constexpr float kMenuCountsOpenFrom = -130;  // open or on its way out
constexpr float kMenuMove = 0.2f;
constexpr float kOptionsMove = 0.3f;

void CloseStrip(engine::World& world, GameObject* strip) {
    if (!strip || strip->transform().local_position().x < kMenuCountsOpenFrom) return;
    world.tweens().kill_target(strip);
    world.tweens().move_local_x(*strip, kMenuClosedX, kMenuMove);
}

}  // namespace

// ---- per-frame steps -----------------------------------------------------------------

// Each press of the back key toggles the options once: a press reported again in the
// very next frame is the same press.
void GameManager::StepBackKey() {
    if (!world().input().key_down(engine::Key::escape)) {
        quitting = false;
        return;
    }
    if (quitting) return;
    ShowOptions();
    quitting = true;
}

void GameManager::StepCloseOnTapOutside() {
    CheckHideOptions();
    CheckHideLevels();
    CheckHideMenu();
}

// ---- the menu strip ------------------------------------------------------------------

void GameManager::ShowMenu() {
    if (GameObject* strip = MenuBtnHolder.get()) {
        auto& tweens = world().tweens();
        tweens.kill_target(strip);
        const float to = strip->transform().local_position().x >= 0 ? kMenuClosedX : kMenuOpenX;
        tweens.move_local_x(*strip, to, kMenuMove);
    }
    Sounds::PlayButtonClick();
}

void GameManager::CheckHideMenu() {
    GameObject* strip = MenuBtnHolder.get();
    if (!strip || strip->transform().local_position().x < kMenuCountsOpenFrom) return;
    engine::Vec2 at;
    if (!MenuPointer::PressedThisFrame(world(), at)) return;
    if (MenuPointer::ColliderTaggedAt(world(), at, "BtnHolder")) return;
    CloseStrip(world(), strip);
}

// ---- the options panel ---------------------------------------------------------------

void GameManager::ShowOptions() {
    GameObject* panel = optionsMenu.get();
    if (panel && panel->active_self()) {
        HideOptions();
    } else if (panel) {
        panel->set_active(true);
        auto& tweens = world().tweens();
        tweens.kill_target(panel);
        // Its top just under the view's top. Upright it is as wide as the view: its top
        // stays under the menu button, and the strip, which would cover its left, closes.
        const bool upright = UprightLayout::IsUpright(world());
        if (upright) CloseStrip(world(), MenuBtnHolder.get());
        const float clear = upright ? UprightLayout::UPRIGHT_CLEAR_TOP * UprightLayout::Fill(world()) : 10;
        tweens.move_local_y(*panel, 0.5f * ExtraViewHeight(world()) + 300 - clear - PanelExtent::Of(*panel).top,
                            kOptionsMove);
    }
    Sounds::PlayButtonClick();
}

void GameManager::HideOptions() {
    GameObject* panel = optionsMenu.get();
    if (!panel || !panel->active_self()) return;
    auto& tweens = world().tweens();
    tweens.kill_target(panel);
    engine::Ref<GameObject> ref(panel);
    tweens.move_local_y(*panel, 0.5f * ExtraViewHeight(world()) + 390 + PanelExtent::Of(*panel).top, kOptionsMove)
        .on_complete([ref] {
        if (GameObject* o = ref.get()) o->set_active(false);
    });
}

// The options panel closes on a tap outside it whatever `canHideOptions` says.
void GameManager::CheckHideOptions() {
    GameObject* panel = optionsMenu.get();
    engine::Vec2 at;
    if (!panel || !panel->active_self() || !MenuPointer::PressedThisFrame(world(), at)) return;
    if (!MenuPointer::ColliderTaggedAt(world(), at, "OptionsWindow")) HideOptions();
}

// ---- language, reset, quitting, achievements -----------------------------------------

void GameManager::ClickLanguage(int which) {
    engine::Debug::Log("Click: " + std::to_string(which));
    if (which < 0) which = 0;
    languageChosen = which;
    for (size_t i = 0; i < languageBtns.size(); ++i) {
        GameObject* button = languageBtns[i].get();
        auto* image = button ? button->get_component<engine::Image>() : nullptr;
        if (image) image->sprite = static_cast<int>(i) == which ? clickedLangaugeBtn : langaugeBtn;
    }
    if (SaveControl* store = SaveControl::instance) {
        store->UpdateSaveStatus(currentLvl, strawberryGot, warpGot, easterGot, languageChosen, false);
        store->Save();
    }
    GameObject* panel = optionsMenu.get();
    if (auto* window = panel ? panel->get_component<OptionsWindow>() : nullptr) window->UpdateStrings();
    Sounds::PlayButtonClick();
}

void GameManager::ResetProgress() {
    SaveControl::ResetProgress();
    warpzone = false;
    // The first level is played afresh, also when the reset comes from the end screen,
    // whose level number would otherwise keep the level from being prepared.
    currentLvl = 0;
    LoadScene("LVL0");
    Sounds::VolumeMusic(0);
    HideOptions();
}

void GameManager::QuitApplication() {
    if (IS_IOS || quitting) return;
    quitting = true;
    world().app().quit();
}

void GameManager::ShowAchievements() { ServicesManager::ShowAchievements(); }

}  // namespace qx
