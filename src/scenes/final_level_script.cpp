/*
 * Judges at start whether every hidden character has been found, and plays the opening of the
 * pyramid on request. start lights a figure for each find and leaves the verdict in allDone, which
 * GoPlay checks before doing anything. A find recorded later does not change a verdict already
 * made.
 */
#include "scenes/final_level_script.hpp"

#include <string>

#include "audio/sounds.hpp"
#include "engine/game_object.hpp"
#include "engine/render/animator.hpp"
#include "progress/save_control.hpp"
#include "scenes/stoney.hpp"

namespace qx {

void FinalLevelScript::start() {
    const SaveControl* store = SaveControl::instance;
    allDone = store != nullptr;
    for (size_t i = 0; i < ss.size(); ++i) {
        // Figure i stands for level easterLevels[i]. A missing store or a list that is too short
        // gives -1, which counts as not found and so keeps the pyramid shut.
        const int level = store && i < store->easterLevels.size() ? store->easterLevels[i] : -1;
        const bool found = level >= 0 && level < static_cast<int>(SaveControl::easterGot.size()) &&
                           SaveControl::easterGot[static_cast<size_t>(level)] > 0;
        if (found) {
            if (Stoney* s = ss[i].get()) s->LightUp();
        } else {
            allDone = false;
        }
    }
}

void FinalLevelScript::GoPlay() {
    if (!allDone) return;
    Sounds::PlayPyramidMove();
    invoke("PlayDoneSfx", 1.5f, [this] { PlayDoneSfx(); });
    if (auto* a = get_component<engine::Animator>()) a->set_bool("done", true);
    if (engine::GameObject* u = underworld.get()) {
        auto* a = u->get_component<engine::Animator>();
        if (a && a->controller) {
            const std::string state = a->current_state().empty() ? a->controller->default_state : a->current_state();
            a->play(state, -1, 0);
        }
    }
}

void FinalLevelScript::PlayDoneSfx() { Sounds::PlayPyramidDone(); }

}  // namespace qx
