/*
 * Looks up the Slider once at start and then passes it each progress value the loader reports;
 * without a slider it logs an error and follows nothing.
 */
#include "scenes/update_load_percent_slider.hpp"

#include "engine/debug.hpp"
#include "engine/ui/ui.hpp"
#include "scenes/change_scene_async.hpp"

namespace qx {

void UpdateLoadPercentSlider::start() {
    slider = get_component<engine::Slider>();
    if (!slider) return engine::Debug::LogError("Missing Slider component!");
    ChangeSceneAsync::Follow(*this, [this](float v) { UpdateSlider(v); });
}

void UpdateLoadPercentSlider::UpdateSlider(float value) {
    if (engine::Slider* s = slider.get()) s->set_value(value);
}

}  // namespace qx
