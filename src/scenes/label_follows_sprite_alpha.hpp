// Keeps a label as see-through as a sprite, so that a text written over a picture fades
// with it.
#pragma once

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {
class SpriteRenderer;
}

namespace qx {

class LabelFollowsSpriteAlpha : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> sprite;

protected:
    void late_update() override;
};

}  // namespace qx
