#include "scenes/update_load_percent_slider.hpp"

#include "engine/debug.hpp"
#include "engine/ui/ui.hpp"
#include "engine/world.hpp"
#include "scenes/change_scene_async.hpp"

namespace qx {

void UpdateLoadPercentSlider::start() {
    slider = get_component<engine::Slider>();
    if (!slider) {
        engine::Debug::LogError("Missing Slider component!");
        return;
    }
    auto* loader = world().find_object_of_type<ChangeSceneAsync>();
    if (!loader) {
        engine::Debug::LogError("Missing ChangeSceneAsync component!");
        return;
    }
    engine::Ref<UpdateLoadPercentSlider> self(this);
    loader->onProgress.push_back([self](float v) {
        if (UpdateLoadPercentSlider* s = self.get()) s->UpdateSlider(v);
    });
}

void UpdateLoadPercentSlider::UpdateSlider(float value) {
    if (engine::Slider* s = slider.get()) s->set_value(value);
}

}  // namespace qx
