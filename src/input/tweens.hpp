// Shared tweens: the squash-and-stretch of a landing tower, a bouncing lid, a switch; the
// shake of a refused tap.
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
    // A short shake sideways, `strength` local units at most, that ends where it began:
    // a tap was seen but can do nothing. A shake already running ends first.
    static void Shake(engine::GameObject& object, float strength);
    static constexpr float kShakeTime = 0.35f;
};

}  // namespace qx
