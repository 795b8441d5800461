// One box on the tower belt: it carries one tower of the level's sequence, shows that
// tower's picture and travels between the belt's slots.
#pragma once

#include <functional>
#include <string>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/render/sprite.hpp"
#include "engine/template.hpp"
#include "engine/tween/tween.hpp"

namespace qx {

class BoxController;
class TowerBox;

using OnDone = std::function<void(TowerBox& box)>;

class TowerBox : public engine::Component {
public:
    engine::SpriteRef towerArc_0, towerUp_1, towerSide_2, towerHorizontal_3, towerVertical_4, towerBomb_5;
    engine::Ref<BoxController> controller;
    std::string tweenId;
    engine::TemplateRef prefab;
    int id = 0;
    engine::Sequence tween;

    // The slot the box occupies or travels to; below 0 it waits at slot 0, above 5 at
    // slot 5.
    int SlotId() const { return slotId_; }

    void Init(BoxController& controller, int slotId);
    void SetPrefab(int id, const engine::TemplateRef& prefab);
    engine::TemplateRef GetPrefab() const { return prefab; }
    int GetId() const { return id; }
    void SetType(int type);
    // `instantMove` has no effect: every move is animated.
    void MoveToSlot(int slotId, float delay, OnDone onDone, bool instantMove);

private:
    int slotId_ = 0;
};

}  // namespace qx
