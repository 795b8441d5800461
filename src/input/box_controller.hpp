// The tower belt: the level's towers ride in boxes that queue on six slots; the box that
// reaches slot 0, at the build button, hands its tower over. The belt advances one slot
// after each built tower and runs back one slot when a turn is undone; its strip is an
// animation whose frames run forward or backward while boxes move.
#pragma once

#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"
#include "engine/render/sprite.hpp"
#include "engine/template.hpp"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace qx {

class GameManager;
class LVLsettings;
class TowerBox;
class EventTriggerProxy;

class BoxController : public engine::Component {
public:
    static constexpr int kBoxes = 25;

    std::vector<engine::Ref<engine::GameObject>> slots;
    engine::Ref<engine::SpriteRenderer> beltRenderer;
    std::vector<engine::SpriteRef> beltFrames;
    float frameDuration = 0.1f;
    engine::TemplateRef boxPrefab;
    engine::Ref<GameManager> gameManager;
    std::vector<engine::Ref<TowerBox>> allBoxes;
    std::vector<engine::Ref<TowerBox>> boxes;
    int moving = 0;
    int nextFrame = 0;
    float timer = 0;
    bool loopTowers = false;

    void Restart(LVLsettings& settings);
    void NextTower(bool first);
    void PrevTower();
    void ReturnTower();
    engine::Vec3 GetSlotPosition(int slotId) const;
    void StopMoving(TowerBox& tb);

protected:
    void update() override;

private:
    void InitBoxes();
    EventTriggerProxy* Button() const;
    void HandOver(TowerBox& box);
};

}  // namespace qx
