// A one-shot flash of a slider's fill image.
#pragma once

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/render/material.hpp"
#include "engine/ui/ui.hpp"

namespace qx {

class SliderFillScript : public engine::Component {
public:
    engine::Ref<engine::Image> imageScript;  // the image on this object
    int flashMixId = engine::Material::property_id("_FlashMix");
    float mix = 0;

    void FlashSlider();

protected:
    void start() override;

private:
    void write_mix(float v);
};

}  // namespace qx
