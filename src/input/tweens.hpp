// Shared tweens: the squash-and-stretch of a landing tower, a bouncing lid, a switch.
#pragma once

namespace engine {
class GameObject;
}

namespace qx {

class Tweens {
public:
    // Widens the object first, then heightens it a moment later, each springing back
    // elastically to the given start scale.
    static void Squeeze(engine::GameObject& object, float strengthScale, float timeScale, float startScaleX,
                        float startScaleY);
};

}  // namespace qx
