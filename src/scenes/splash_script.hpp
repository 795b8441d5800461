// A picture that shows for a while and fades out by itself: it keeps its alpha until its
// last second, fades in that second together with its tint, and then removes itself,
// leaving the picture transparent.
#pragma once

#include <vector>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/render/sprite.hpp"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace qx {

class SplashScript : public engine::Component {
public:
    float lifeTime = 5;
    engine::Ref<engine::GameObject> tint;
    std::vector<engine::SpriteRef> splashes;
    engine::SpriteRef endGameSplash;

    void setSplash(int index);
    void setEndSplash();

protected:
    void start() override;
    void update() override;

private:
    engine::SpriteRenderer* TintSprite() const;

    float startAlpha_ = 1;
    float startTintAlpha_ = 1;
};

}  // namespace qx
