// Shows the loader's progress as "LOADED 50%" in the label of its own object.
#pragma once

#include <string>

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {
class TextLabel;
}

namespace qx {

class UpdateLoadPercentText : public engine::Component {
public:
    engine::Ref<engine::TextLabel> text;

    void UpdateText(float value);
    // The text for a progress of `value` (0 to 1): whole percent, truncated.
    static std::string Format(float value);

protected:
    void start() override;
};

}  // namespace qx
