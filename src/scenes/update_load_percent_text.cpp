/*
 * Finds its label once at start, then logs and shows each progress value the loader reports;
 * without a label it follows nothing.
 */
#include "scenes/update_load_percent_text.hpp"

#include "engine/debug.hpp"
#include "engine/ui/ui.hpp"
#include "scenes/change_scene_async.hpp"

namespace qx {

std::string UpdateLoadPercentText::Format(float value) {
    // The cast drops the fraction, so 0.999 still reads "LOADED 99%".
    return "LOADED " + std::to_string(static_cast<int>(value * 100)) + "%";
}

void UpdateLoadPercentText::start() {
    text = get_component<engine::TextLabel>();
    if (!text) return engine::Debug::LogError("Missing Text component!");
    ChangeSceneAsync::Follow(*this, [this](float v) { UpdateText(v); });
}

void UpdateLoadPercentText::UpdateText(float value) {
    const std::string shown = Format(value);
    engine::Debug::Log(shown);
    if (engine::TextLabel* t = text.get()) t->set_text(shown);
}

}  // namespace qx
