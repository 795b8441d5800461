/*
 * Shows the progress store's notices one at a time on a banner. A new notice is taken only once
 * the current one has run out, so a waiting one stays with the store until then.
 */
#include "menus/progress_notice.hpp"

#include "engine/world.hpp"
#include "localisation/language_manager.hpp"
#include "progress/save_control.hpp"

namespace qx {

void ProgressNotice::update() {
    if (left_ > 0) {
        // Unscaled time keeps the display time the same at any game speed.
        left_ -= world().time().unscaled_delta_time();
        shown_ += world().time().unscaled_delta_time();
        if (left_ > 0) return;
        if (engine::GameObject* b = banner.get()) b->set_active(false);
    }
    SaveControl* store = SaveControl::instance;
    const SaveControl::Notice notice = store ? store->TakeNotice() : SaveControl::Notice::none;
    if (notice == SaveControl::Notice::none) return;
    const TranslationTable& text =
        notice == SaveControl::Notice::setAside ? LanguageManager::PROGRESS_SET_ASIDE : LanguageManager::PROGRESS_NOT_SAVED;
    if (engine::TextLabel* l = label.get()) l->set_text(LanguageManager::GetTranslated(text));
    if (engine::GameObject* b = banner.get()) b->set_active(true);
    left_ = showFor;
    shown_ = 0;
}

void ProgressNotice::late_update() {
    engine::GameObject* b = banner.get();
    const engine::GameObject* corner = topLeft.get();
    if (!b || !corner) return;
    // With the corner at y 300 and `below` at 40, the banner sits at y 260.
    b->transform().set_local_position({0, corner->transform().local_position().y - below, 0});
}

}  // namespace qx
