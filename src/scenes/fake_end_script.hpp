// The false ending: the screen washes from white to a lone star as if the story were
// over, then the star and its sky go and a picture of the next level is left; tapping
// its tower plays on.
#pragma once

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {
class Animator;
class AudioSource;
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace qx {

class FakeEndScript : public engine::Component {
public:
    engine::Ref<engine::Animator> star;
    engine::Ref<engine::SpriteRenderer> endbg;
    engine::Ref<engine::GameObject> starandbg;
    engine::Ref<engine::AudioSource> finalWin, light;

    void changeText();
    void ShowPaintedLVL();
    void GoNext();

protected:
    void start() override;
    void update() override;
};

}  // namespace qx
