/*
 * Each frame turns arrow and confirm keys into a selection on the level panel and hands the
 * selected button to the event system as a press and release. The selection lives as a column and
 * row, and Selected translates it into an object for the page or set now showing. Mark is the only
 * place that changes a button's scale, so moving or dropping the selection goes through it.
 * Closing the panel clears the selection, and the next opening starts without one.
 */
#include "menus/level_select_keys.hpp"

#include <algorithm>

#include "engine/game_object.hpp"
#include "engine/input.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/ui.hpp"
#include "engine/world.hpp"
#include "flow/game_manager.hpp"

namespace qx {

using engine::GameObject;
using engine::Key;

namespace {

constexpr int kColumns = 6;
constexpr int kRows = GameManager::kLevelSlots / kColumns;
constexpr int kWinterRows = 2;
constexpr int kLastPage = GameManager::kLevelPages - 1;

bool Shown(const engine::Ref<GameObject>& o) { return o && o->active_self(); }

}  // namespace

// On the last page the rows below the first are the two final buttons, each over three
// columns; the winter set has two rows of six.
GameObject* LevelSelectKeys::Selected(GameManager& gm, bool winter) const {
    if (column < 0) return nullptr;
    if (winter) {
        const size_t k = static_cast<size_t>(row * kColumns + column);
        engine::Button* b = k < gm.buttonsLevels_winter.size() ? gm.buttonsLevels_winter[k].get() : nullptr;
        return b ? &b->game_object() : nullptr;
    }
    if (GameManager::levelSelectPage == kLastPage && row > 0) {
        engine::Button* b = column < kColumns / 2 ? gm.finalbtn.get() : gm.finalWarpbtn.get();
        return b && b->game_object().active_self() ? &b->game_object() : nullptr;
    }
    return gm.lvlBtns[static_cast<size_t>(row * kColumns + column)].get();
}

// The old scale is put back before the new one is saved and enlarged. Returning early for the same
// object matters because update calls this each frame: without it a button would keep being
// rescaled.
void LevelSelectKeys::Mark(GameObject* o) {
    if (o == marked_.get()) return;
    if (GameObject* old = marked_.get()) old->transform().set_local_scale(markedScale_);
    marked_ = o;
    if (!o) return;
    markedScale_ = o->transform().local_scale();
    o->transform().set_local_scale(markedScale_ * kSelectedScale);
}

void LevelSelectKeys::update() {
    GameManager* gm = GameManager::instance;
    GameObject* panel = gm ? gm->levelSelect.get() : nullptr;
    if (!panel || !panel->active_self()) {
        column = -1;
        Mark(nullptr);
        return;
    }
    const bool winter = Shown(gm->levelsButtonsContainer_winter);
    const int rows = winter ? kWinterRows : kRows;
    engine::Input& in = world().input();
    const int dx = (in.key_down(Key::right) ? 1 : 0) - (in.key_down(Key::left) ? 1 : 0);
    const int dy = (in.key_down(Key::down) ? 1 : 0) - (in.key_down(Key::up) ? 1 : 0);
    const bool open = in.key_down(Key::enter) || in.key_down(Key::space);
    // With nothing selected, a first key only makes the selection visible; even Enter or Space
    // opens no level yet.
    if (column < 0 && (dx || dy || open)) {
        // The first key selects the level being played when it is on the page, else the first.
        const int at = gm->currentLvl - GameManager::kLevelSlots * GameManager::levelSelectPage;
        const bool onPage = !winter && at >= 0 && at < GameManager::kLevelSlots;
        // With 18 slots to a page, level 26 on page 1 gives 26 - 18 = 8, so column 2, row 1.
        column = onPage ? at % kColumns : 0;
        row = onPage ? at / kColumns : 0;
        Mark(Selected(*gm, winter));
        return;
    }
    if (column < 0) return;
    if (dx || dy) {
        int c = column + dx;
        row = std::clamp(row + dy, 0, rows - 1);
        // Leaving by the left edge enters the previous page in its last column, and leaving by the
        // right edge enters the next in its first; the row is kept. Where there is no further
        // page, the clamp below holds the column, which also keeps it from becoming -1, the mark
        // for no selection.
        if (!winter && c < 0 && GameManager::levelSelectPage > 0) {
            gm->ChangeLevelPage(-1);
            c = kColumns - 1;
        } else if (!winter && c >= kColumns && GameManager::levelSelectPage < kLastPage) {
            gm->ChangeLevelPage(+1);
            c = 0;
        }
        column = std::clamp(c, 0, kColumns - 1);
    }
    // Looked up after any page change, so a confirm key pressed together with an arrow opens the
    // newly selected button.
    GameObject* selected = Selected(*gm, winter);
    Mark(selected);
    if (open && selected) {
        engine::EventSystem& events = world().events();
        events.press(*selected);
        events.release(*selected, true);
    }
}

}  // namespace qx
