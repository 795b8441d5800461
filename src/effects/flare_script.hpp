// A flare that slides down over a button or sprite and flashes it at a steady beat, at
// most 14 times each time its object is shown.
#pragma once

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"
#include "engine/render/material.hpp"
#include "engine/ui/ui.hpp"

namespace qx {

class FlareScript : public engine::Component {
public:
    bool isEnabled = false;
    float timeBetween = 1;
    engine::Ref<engine::Image> flash;  // optional: an image that flashes instead of the material
    float moveTime = 0.7f;
    float moveYBy = -0.7f;

    void MoveFlare();

    // State, readable for the scene and tests.
    bool isImage = false;
    float timeToMove = 0;
    engine::MaterialRef targetMaterial;
    engine::Vec3 cachedPosition;
    int repeatTimer = 0;
    int flashMixId = engine::Material::property_id("_FlashMix");
    float mix = 0;

protected:
    void awake() override;
    void on_enable() override;
    void start() override;
    void update() override;

private:
    void write_mix(float v);
};

}  // namespace qx
