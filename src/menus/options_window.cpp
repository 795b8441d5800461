#include "menus/options_window.hpp"

#include "engine/ui/ui.hpp"
#include "flow/game_manager.hpp"
#include "localisation/language_manager.hpp"

namespace qx {

namespace {

// The first label below the object (its own label, if any, is its name, not its role).
engine::TextLabel* LabelAmongChildren(engine::GameObject* o) {
    if (!o) return nullptr;
    for (const auto& child : o->children()) {
        if (auto* label = child->get_component_in_children<engine::TextLabel>(true)) return label;
    }
    return nullptr;
}

void Relabel(const engine::Ref<engine::GameObject>& o, const TranslationTable& table) {
    if (engine::TextLabel* label = LabelAmongChildren(o.get())) label->set_text(LanguageManager::GetTranslated(table));
}

}  // namespace

void OptionsWindow::start() {
    if (engine::GameObject* b = AchievementsButton.get()) b->set_active(GameManager::IS_MOBILE);
    UpdateStrings();
}

void OptionsWindow::UpdateStrings() {
    Relabel(ResetButton, LanguageManager::RESET_PROGRESS);
    Relabel(HintButton, LanguageManager::HINT);
    Relabel(ZelmText, LanguageManager::ZELMwork);
    Relabel(VarnoText, LanguageManager::VARNOwork);
    Relabel(ObriltText, LanguageManager::OBRILTwork);
    Relabel(DunseText, LanguageManager::DUNSEwork);
}

}  // namespace qx
