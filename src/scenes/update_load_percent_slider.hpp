// Shows the loader's progress on the slider of its own object.
#pragma once

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {
class Slider;
}

namespace qx {

class UpdateLoadPercentSlider : public engine::Component {
public:
    engine::Ref<engine::Slider> slider;

    void UpdateSlider(float value);

protected:
    void start() override;
};

}  // namespace qx
