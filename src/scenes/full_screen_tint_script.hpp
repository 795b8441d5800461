// A white sprite over the whole screen: it fades in when a level is won, washing the
// screen to white before the next level, and fades out (and goes) once the next level
// has been prepared.
#pragma once

#include "engine/component.hpp"

namespace engine {
class SpriteRenderer;
}

namespace qx {

class FullScreenTintScript : public engine::Component {
public:
    void fadeIn(float delay);
    void fadeOut(float delay);

private:
    engine::SpriteRenderer* Sprite() const;
};

}  // namespace qx
