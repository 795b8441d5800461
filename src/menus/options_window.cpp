/*
 * Writes the options panel's labels and ticks from the current language and comfort settings.
 * UpdateStrings does the whole panel and ends in UpdateComfort, while update compares the settings
 * with the values last shown and refreshes only the comfort row when one differs. Those remembered
 * values are written in UpdateComfort alone, so each refresh also settles the comparison.
 */
#include "menus/options_window.hpp"

#include "engine/ui/ui.hpp"
#include "flow/game_manager.hpp"
#include "localisation/language_manager.hpp"
#include "progress/comfort.hpp"

namespace qx {

namespace {

// The first label below the object (its own label, if any, is its name, not its role).
engine::TextLabel* LabelAmongChildren(engine::GameObject* o) {
    // The search begins at the children, so a label on the object itself is passed over; a missing
    // object or label gives null and Relabel then does nothing.
    if (!o) return nullptr;
    for (const auto& child : o->children()) {
        if (auto* label = child->get_component_in_children<engine::TextLabel>(true)) return label;
    }
    return nullptr;
}

void Relabel(const engine::Ref<engine::GameObject>& o, const TranslationTable& table) {
    if (engine::TextLabel* label = LabelAmongChildren(o.get())) label->set_text(LanguageManager::GetTranslated(table));
}

// The tick picture sits on a child named \"Box\"; without that child or its image the call changes
// nothing.
void Tick(const engine::Ref<engine::GameObject>& o, const engine::SpriteRef& look) {
    engine::GameObject* box = o ? o->find_child("Box") : nullptr;
    if (auto* image = box ? box->get_component<engine::Image>() : nullptr) image->sprite = look;
}

}  // namespace

void OptionsWindow::start() {
    if (engine::GameObject* b = AchievementsButton.get()) b->set_active(GameManager::IS_MOBILE);
    UpdateStrings();
}

void OptionsWindow::update() {
    if (Comfort::GameSpeed(world()) != shownSpeed_ || Comfort::PlaceByTap(world()) != shownPlaceByTap_ ||
        Comfort::Calm(world()) != shownCalm_) {
        UpdateComfort();
    }
}

void OptionsWindow::UpdateComfort() {
    shownSpeed_ = Comfort::GameSpeed(world());
    shownPlaceByTap_ = Comfort::PlaceByTap(world());
    shownCalm_ = Comfort::Calm(world());
    if (engine::TextLabel* label = LabelAmongChildren(SpeedButton.get())) {
        // This text joins a translated word with the speed, so it must be rebuilt on a change of
        // language as well as of speed.
        label->set_text(LanguageManager::GetTranslated(LanguageManager::GAME_SPEED) + " " +
                        Comfort::SpeedText(shownSpeed_));
    }
    Tick(PlaceByTapButton, shownPlaceByTap_ ? checkOn : checkOff);
    Tick(CalmButton, shownCalm_ ? checkOn : checkOff);
}

void OptionsWindow::UpdateStrings() {
    Relabel(ResetButton, LanguageManager::RESET_PROGRESS);
    Relabel(HintButton, LanguageManager::HINT);
    Relabel(ZelmText, LanguageManager::ZELMwork);
    Relabel(VarnoText, LanguageManager::VARNOwork);
    Relabel(ObriltText, LanguageManager::OBRILTwork);
    Relabel(DunseText, LanguageManager::DUNSEwork);
    Relabel(PlaceByTapButton, LanguageManager::PLACE_BY_TAP);
    Relabel(CalmButton, LanguageManager::CALM_MOTION);
    Relabel(UndoAllButton, LanguageManager::UNDO_ALL);
    UpdateComfort();
}

}  // namespace qx
