// The level select of the scene controller: a panel that slides up over the board with
// the regular levels, 18 to a page on five pages, each slot showing whether its level is
// locked, open or being played and whether its strawberry or warp zone has been
// collected; the last page carries the two final buttons; a second set of buttons lists
// the winter levels.
#include <algorithm>
#include <string>
#include <vector>

#include "audio/sounds.hpp"
#include "engine/debug.hpp"
#include "engine/game_object.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/ui/ui.hpp"
#include "engine/world.hpp"
#include "flow/game_manager.hpp"
#include "menus/menu_pointer.hpp"
#include "menus/upright_layout.hpp"
#include "menus/view_height.hpp"
#include "progress/save_control.hpp"

namespace qx {

using engine::GameObject;

namespace {

// Pages count from 0, so with five pages this is 4, and the last page starts at level 4 * 18 = 72.
constexpr int kLastPage = GameManager::kLevelPages - 1;
// Levels 72 to 77 fill slots 0 to 5 of the last page; slots 6 and up are hidden there by
// pushGoodLevel.
constexpr int kFinalsSlot = 6;          // the final buttons stand where slot 6 of the last page would
// ClickLevel reaches it as slot 7 of page 4: 7 + 18 * 4 = 79.
constexpr int kFinalLevel = 79;         // the level that opens the final scene
constexpr int kLastStoryLevel = 77;     // its ending leaves the player in the level select
constexpr int kLastLevelBeforeFinals = 76;
constexpr int kStrawberriesForWinter = 9;
constexpr float kLabelShiftForIcon = -17;  // a slot's number moves left to make room for its icon

bool Listed(const std::vector<int>& list, int n) { return std::find(list.begin(), list.end(), n) != list.end(); }

// Gives -1 for a level outside the list, which fails both tests used here, "> 0" and "== 1", so a
// list of marks shorter than the level numbers reads as not collected.
int Mark(const std::vector<int>& marks, int n) {
    return n >= 0 && n < static_cast<int>(marks.size()) ? marks[static_cast<size_t>(n)] : -1;
}

// How many of the listed levels have their collectible marked exactly 1.
int CountCollected(const std::vector<int>& levels, const std::vector<int>& marks) {
    // A level listed twice is counted twice, which keeps the result comparable with the size of
    // the list: the two are equal exactly when each entry is marked 1.
    return static_cast<int>(std::count_if(levels.begin(), levels.end(), [&](int n) { return Mark(marks, n) == 1; }));
}

void SetActive(const engine::Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.get()) g->set_active(on);
}

// A button is a component, so it is its object that gets shown or hidden. As with the other
// helpers here, an empty reference is skipped, which lets a scene leave parts out.
void SetActive(const engine::Ref<engine::Button>& b, bool on) {
    if (engine::Button* x = b.get()) x->game_object().set_active(on);
}

void SetInteractable(GameObject* o, bool on) {
    if (auto* b = o ? o->get_component<engine::Button>() : nullptr) b->interactable = on;
}

void SetInteractable(const engine::Ref<engine::Button>& b, bool on) {
    if (engine::Button* x = b.get()) x->interactable = on;
}

// An object that is missing or has no button counts as not interactable; UpdateWinterBtnStatus
// then shows the locked set.
bool Interactable(GameObject* o) {
    auto* b = o ? o->get_component<engine::Button>() : nullptr;
    return b && b->interactable;
}

void SetSprite(GameObject* o, const engine::SpriteRef& sprite) {
    if (auto* image = o ? o->get_component<engine::Image>() : nullptr) image->sprite = sprite;
}

// The label on an object or, failing that, the first one below it.
engine::TextLabel* LabelOf(GameObject* o) {
    if (!o) return nullptr;
    // The object's own label comes first, so a button with a label of its own never has a child's
    // text changed instead.
    if (auto* l = o->get_component<engine::TextLabel>()) return l;
    return o->get_component_in_children<engine::TextLabel>(true);
}

void SetText(GameObject* o, const std::string& text) {
    if (engine::TextLabel* l = LabelOf(o)) l->set_text(text);
}

void SetLayer(GameObject* o, const std::string& layer) {
    if (auto* sr = o ? o->get_component<engine::SpriteRenderer>() : nullptr) sr->sorting_layer = layer;
}

std::string Counter(int got, int of) { return std::to_string(got) + " / " + std::to_string(of); }

}  // namespace

// ---- showing and hiding --------------------------------------------------------------

void GameManager::ShowLevels() {
    GameObject* panel = levelSelect.get();
    if (!panel) return;
    // The panel stays active until its slide down has ended, so a press during the slide counts as
    // closing again and does not bring the panel back up.
    if (panel->active_self()) {
        if (!canHideOptions) return;
        HideLevels();
        Sounds::PlayButtonClick();
        return;
    }
    // Done before the panel appears, so the winter tab reflects the strawberries collected since
    // the last time it was open.
    UpdateWinterBtnStatus();
    panel->set_active(true);
    auto& tweens = world().tweens();
    // A move still running would pull the panel's y towards another target at the same time.
    tweens.kill_target(panel);
    // Its bottom just over the view's bottom.
    tweens.move_local_y(*panel, -0.5f * ExtraViewHeight(world()) - 280 - PanelExtent::Of(*panel).bottom, 0.3f);
    Sounds::PlayButtonClick();
}

// Does nothing while canHideOptions is false or the panel is already off. It plays no sound;
// ShowLevels adds the click for its own case.
void GameManager::HideLevels() {
    GameObject* panel = levelSelect.get();
    if (!canHideOptions || !panel || !panel->active_self()) return;
    auto& tweens = world().tweens();
    tweens.kill_target(panel);
    // The slide outlasts this call, so the callback holds a reference it can test and not a bare
    // pointer to a panel that may be gone by then.
    engine::Ref<GameObject> ref(panel);
    // Puts the panel's top edge 90 below the line on which ShowLevels rests its bottom edge. With
    // no extra view height and a top of 200, y becomes -570 and the top edge ends at -370.
    tweens.move_local_y(*panel, -0.5f * ExtraViewHeight(world()) - 370 - PanelExtent::Of(*panel).top, 0.3f)
        .on_complete([ref] {
        if (GameObject* o = ref.get()) o->set_active(false);
    });
}

void GameManager::CheckHideLevels() {
    GameObject* panel = levelSelect.get();
    engine::Vec2 at;
    // The order matters: "at" is filled in by PressedThisFrame and is read below only if that
    // returned true.
    if (!panel || !panel->active_self() || !MenuPointer::PressedThisFrame(world(), at)) return;
    if (!MenuPointer::ColliderTaggedAt(world(), at, "LevelsWindow")) HideLevels();
}

// ---- drawing a page ------------------------------------------------------------------

void GameManager::pushGoodLevel(int which) {
    SaveControl* store = SaveControl::instance;
    // L is the highest level open to the player: with L = 20, page 1 opens levels 18 to 20 and
    // locks the rest. Without a store only level 0 is open.
    const int L = store ? store->LastWonLevel() : 0;
    const int p = levelSelectPage;
    const bool warpsShown = IS_OPULIX && store && store->warpSwitchesUnlocked;
    auto strawberryLevel = [&](int n) { return store && Listed(store->StrawberriesLevels, n); };
    auto warpLevel = [&](int n) { return warpsShown && Listed(store->WarpLevels, n); };
    // A warp level's look wins over a strawberry level's.
    auto look = [&](int n, const engine::SpriteRef& plain, const engine::SpriteRef& strawberry,
                    const engine::SpriteRef& warp) { return warpLevel(n) ? warp : strawberryLevel(n) ? strawberry : plain; };

    // Each redraw starts from both arrows on and both final buttons off; the end of this method
    // then corrects that for the first and last page.
    SetInteractable(changePageLeft, true);
    SetInteractable(changePageRight, true);
    for (const auto* finals : {&finalbtn, &finalWarpbtn}) {
        SetInteractable(*finals, false);
        SetActive(*finals, false);
    }

    for (int i = 0; i < kLevelSlots; ++i) {
        // Levels count from 0 but are labelled from 1: slot 3 of page 2 is level 3 + 18 * 2 = 39
        // and reads "40".
        const int n = i + kLevelSlots * p;
        GameObject* slot = lvlBtns[static_cast<size_t>(i)].get();
        SetSprite(slot, look(n, levelBtn, strawlevelBtn, warplevelBtn));
        GameObject* label = lvltxtsBtns[static_cast<size_t>(i)].get();
        SetText(label, std::to_string(n + 1));
        SetActive(lvlstrawberriesBtns[static_cast<size_t>(i)], false);
        SetActive(lvlwarpsBtns[static_cast<size_t>(i)], false);
        if (n > L) {
            SetInteractable(slot, false);
            SetSprite(slot, look(n, levelDisBtn, strawlevelDisBtn, warplevelDisBtn));
        } else {
            SetInteractable(slot, true);
            // Any mark above 0 shows the icon here, while CountCollected takes only marks of
            // exactly 1.
            if (strawberryLevel(n) && Mark(SaveControl::strawberryGot, n) > 0) {
                SetActive(lvlstrawberriesBtns[static_cast<size_t>(i)], true);
            }
            if (warpLevel(n) && Mark(SaveControl::warpGot, n) > 0) SetActive(lvlwarpsBtns[static_cast<size_t>(i)], true);
        }
        if (label) {
            engine::Vec3 at = label->transform().local_position();
            // Goes by the kind of level, not by whether its icon is showing, so the number does
            // not jump once the item is collected.
            at.x = strawberryLevel(n) || warpLevel(n) ? kLabelShiftForIcon : 0;
            label->transform().set_local_position(at);
        }
    }

    const int firstOnPage = kLevelSlots * p;
    // "which" is a level number, not a slot. Level 40 on page 2, which holds 36 to 53, lights slot
    // 4; on another page nothing is lit, nor in a warp zone or on a winter stage.
    const bool whichOnPage = which >= firstOnPage && which < firstOnPage + kLevelSlots;
    const bool finalsPlace = p == kLastPage && which - firstOnPage == kFinalsSlot;
    if (whichOnPage && !finalsPlace && !warpzone && !onWinterStage) {
        SetSprite(lvlBtns[static_cast<size_t>(which - firstOnPage)].get(),
                  look(which, clickedLevelBtn, strawclickedLevelBtn, warpclickedLevelBtn));
    }

    // Brings back the slots that the last page hides. It has to run before the block below, which
    // hides them again if that page is the one drawn.
    for (int i = kFinalsSlot; i < kLevelSlots; ++i) SetActive(lvlBtns[static_cast<size_t>(i)], true);

    if (p == kLastPage) {
        // Entries 18 and 19 lie beyond the 18 regular slots and serve the final buttons: 18 the
        // strawberry one, 19 the warp one.
        SetActive(lvlwarpsBtns[18], false);
        for (int i = kFinalsSlot; i < kSlotEntries; ++i) SetActive(lvlBtns[static_cast<size_t>(i)], false);
        SetActive(finalbtn, true);
        SetActive(finalWarpbtn, true);
        SetActive(lvltxtsBtns[18], true);
        SetActive(lvltxtsBtns[19], true);
        SetActive(lvlstrawberriesBtns[18], true);
        SetActive(lvlwarpsBtns[19], true);
        SetActive(padlockfinale, true);
        SetActive(padlockfinalewarp, true);

        const std::vector<int> none;
        const std::vector<int>& strawberries = store ? store->StrawberriesLevels : none;
        const std::vector<int>& warps = store ? store->WarpLevels : none;
        const int c = CountCollected(strawberries, SaveControl::strawberryGot);
        const int allStrawberries = static_cast<int>(strawberries.size());
        // Needs level 77 to be reached as well as the full count. Without a store both counts are
        // 0 and thus equal, but L is 0 and the button stays locked.
        if (L > kLastLevelBeforeFinals && c == allStrawberries) {
            SetInteractable(finalbtn, true);
            SetActive(padlockfinale, false);
            SetActive(lvltxtsBtns[18], false);
            SetActive(lvlstrawberriesBtns[18], false);
        }
        if (engine::TextLabel* t = strawberryText.get()) t->set_text(Counter(c, allStrawberries));

        const int d = CountCollected(warps, SaveControl::warpGot);
        const int allWarps = static_cast<int>(warps.size());
        if (d == allWarps) {
            SetInteractable(finalWarpbtn, true);
            SetActive(padlockfinalewarp, false);
            SetActive(lvltxtsBtns[19], false);
            SetActive(lvlwarpsBtns[19], false);
            SetActive(lvlstrawberriesBtns[19], false);
        }
        if (engine::TextLabel* t = warpText.get()) t->set_text(Counter(d, allWarps));

        SetInteractable(changePageRight, false);
    }
    if (p == 0) SetInteractable(changePageLeft, false);
    // Comes last because the last page's block switches this button on without looking at
    // IS_OPULIX.
    if (!IS_OPULIX) SetActive(finalWarpbtn, false);
}

// ---- choosing a level and a page -----------------------------------------------------

void GameManager::ClickLevel(int which) {
    engine::Debug::Log(std::to_string(currentlevelWinter));
    // While allPowered is set, clicks are dropped unless the player is on level 77 or a winter
    // level is chosen. The next line clears currentlevelWinter, so this test must come first.
    if (allPowered && currentLvl != kLastStoryLevel && currentlevelWinter == -1) return;
    currentlevelWinter = -1;
    engine::Debug::Log("ClickLevel: " + std::to_string(which));
    const int n = which + kLevelSlots * levelSelectPage;
    // Clicking the level already being played is ignored, but from a warp zone or winter stage the
    // same click loads it.
    if (n == currentLvl && !warpzone && !onWinterStage) return;
    warpzone = false;
    LoadScene(n == kFinalLevel ? std::string("FINAL") : "LVL" + std::to_string(n));
    Sounds::VolumeMusic(0);
    Reset();
}

void GameManager::ChangeLevelPage(int change) {
    // At either end the page stays as it is: page 4 plus 1 is still 4. The page is redrawn all the
    // same, so a change of 0 serves as a refresh.
    levelSelectPage = std::clamp(levelSelectPage + change, 0, kLastPage);
    pushGoodLevel(currentLvl);
    // Page changes in the first moments of a level make no sound.
    if (timeOnLevel > 0.2f) Sounds::PlayButtonClick();
}

// ---- the winter set ------------------------------------------------------------------

void GameManager::UpdateWinterBtnStatus() {
    const SaveControl* store = SaveControl::instance;
    const int c = store ? store->CountStrawberries() : 0;
    GameObject* tab = BtnSetWinterLevels.get();
    if (c < kStrawberriesForWinter) {
        SetInteractable(tab, false);
        if (engine::TextLabel* t = winterButtonStrawberryText.get()) {
            t->set_text(std::to_string(c) + " / " + std::to_string(kStrawberriesForWinter));
        }
    } else {
        SetInteractable(tab, true);
    }
    // Read back from the button itself, so a tab object without a button shows as locked even with
    // nine strawberries.
    const bool open = Interactable(tab);
    SetActive(BtnSetWinterLevels_unlockedSet, open);
    SetActive(BtnSetWinterLevels_lockedSet, !open);
}

void GameManager::ShowWinterLevels() {
    // The arrows page only through the normal levels; ShowNormalLevels brings them back.
    SetActive(changePageLeft, false);
    SetActive(changePageRight, false);
    SetActive(levelsButtonsContainer_winter, true);
    SetActive(levelsButtonsContainer_normal, false);
    updateWinterButtonsLevels();
    SetSprite(BtnSetNormalLevels.get(), levelBtn);
    SetSprite(BtnSetWinterLevels.get(), clickedLevelBtn);
}

void GameManager::ShowNormalLevels() {
    SetSprite(BtnSetNormalLevels.get(), clickedLevelBtn);
    // A tab that is still locked keeps the sprite it has.
    if (Interactable(BtnSetWinterLevels.get())) SetSprite(BtnSetWinterLevels.get(), levelBtn);
    SetActive(levelsButtonsContainer_winter, false);
    SetActive(levelsButtonsContainer_normal, true);
    SetActive(changePageLeft, true);
    SetActive(changePageRight, true);
}

void GameManager::updateWinterButtonsLevels() {
    const SaveControl* store = SaveControl::instance;
    const int unlocked = store ? store->winterLevelUnlocked : 0;
    int k = 0;
    for (const auto& ref : buttonsLevels_winter) {
        // Counted before the check for an empty reference, so a gap in the list does not shift the
        // numbers of the buttons after it.
        ++k;
        engine::Button* button = ref.get();
        if (!button) continue;
        GameObject& o = button->game_object();
        SetText(&o, std::to_string(k));
        // With 3 unlocked, buttons 1 to 4 are open; with 0, or without a store, the first still
        // is.
        if (k - 1 > unlocked) {
            button->interactable = false;
            SetSprite(&o, levelDisBtn);
        } else {
            button->interactable = true;
            SetSprite(&o, k - 1 == currentlevelWinter ? clickedLevelBtn : levelBtn);
        }
    }
}

// ---- drawing layer -------------------------------------------------------------------

void GameManager::ChangeLevelsSortingLayer(const std::string& which) {
    if (engine::Canvas* canvas = canvasLEVELS.get()) canvas->sorting_layer = which;
    SetLayer(WinterTrophy.get(), which);
    SetLayer(WinterTrophyNotWon.get(), which);
    if (engine::SpriteRenderer* bg = bgLEVELS.get()) bg->sorting_layer = which;
    SetLayer(padlockfinale.get(), which);
    SetLayer(padlockfinalewarp.get(), which);
    // Runs over kSlotEntries, not kLevelSlots, so that the icons of the final buttons change layer
    // too.
    for (int i = 0; i < kSlotEntries; ++i) {
        SetLayer(lvlstrawberriesBtns[static_cast<size_t>(i)].get(), which);
        SetLayer(lvlwarpsBtns[static_cast<size_t>(i)].get(), which);
    }
}

}  // namespace qx
