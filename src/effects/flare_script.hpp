// A flare that slides down over a button or sprite and flashes it at a steady beat, at
// most 14 times each time it is shown.
#pragma once

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"
#include "engine/render/material.hpp"

namespace engine {
class Image;
}

namespace qx {

class FlareScript : public engine::Component {
public:
    bool isEnabled = true;
    float timeBetween = 1;
    bool isImage = false;
    float moveTime = 0.7f;
    float moveYBy = -0.7f;
    float timeToMove = 0;
    engine::MaterialRef targetMaterial;
    engine::Ref<engine::Image> flash;
    engine::Vec3 cachedPosition;
    int repeatTimer = 0;
    int flashMixId = engine::Material::property_id("_FlashMix");
    float mix = 0;

    void MoveFlare();

protected:
    void awake() override;
    void on_enable() override;
    void start() override;
    void update() override;
};

}  // namespace qx
