/*
 * Shows one tower of the belt and slides it between slots. Init has to come first: it supplies the
 * belt whose slot positions MoveToSlot follows and the id its tweens carry.
 */
#include "input/tower_box.hpp"

#include "engine/debug.hpp"
#include "engine/game_object.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/world.hpp"
#include "input/box_controller.hpp"
#include "pieces/tower_script.hpp"

namespace qx {

using engine::Ease;

void TowerBox::Init(BoxController& belt, int slotId) {
    controller = &belt;
    slotId_ = slotId;
    tweenId = "TowerBoxTween" + std::to_string(slotId);
    game_object().transform().set_position(belt.GetSlotPosition(slotId));
}

void TowerBox::SetPrefab(int orderId, const engine::TemplateRef& towerPrefab) {
    id = orderId;
    prefab = towerPrefab;
    if (towerPrefab) {
        // The picture follows the id on the prototype's TowerScript; a prefab without one gets -1,
        // which hides the box.
        auto* ts = world().prototype(*towerPrefab).get_component<TowerScript>();
        SetType(ts ? ts->id : -1);
        return;
    }
    SetType(-1);
    tween.kill(false);
}

void TowerBox::SetType(int type) {
    auto* sr = get_component<engine::SpriteRenderer>();
    if (!sr) return;
    // The order must match the tower ids, since `type` is the index.
    const engine::SpriteRef pictures[] = {towerArc_0, towerUp_1, towerSide_2, towerHorizontal_3, towerVertical_4,
                                          towerBomb_5};
    if (type < 0 || type > 5) {
        sr->set_enabled(false);
        return;
    }
    sr->sprite = pictures[type];
    sr->set_enabled(true);
}

void TowerBox::MoveToSlot(int slotId, float delay, OnDone onDone, bool) {
    const int old = slotId_;
    slotId_ = slotId;
    // The new slot is already recorded here, but outside 0 to 5 nothing moves and onDone is not
    // called.
    if (slotId < 0 || slotId > 5) {
        engine::Debug::Log("Not moving to " + std::to_string(slotId));
        return;
    }
    if (tween.active()) tween.kill(false);
    auto& tweens = world().tweens();
    engine::Ref<TowerBox> self(this);
    tween = tweens.sequence();
    tween.set_id(tweenId).set_delay(delay).set_link(*this).on_complete([self, onDone] {
        TowerBox* box = self.get();
        if (!box) return;
        // Cleared before onDone runs, so the callback can start another move without its handle
        // being wiped afterwards.
        box->tween = {};
        if (onDone) onDone(*box);
    });
    // The same slot adds no moves, which leaves a sequence of just the delay and the completion
    // callback.
    if (slotId == old) return;
    BoxController* belt = controller.get();
    const int step = slotId > old ? 1 : -1;
    // Passes through each slot on the way: from 4 to 2 it moves to 3, then 2, at 0.35 seconds
    // each. Only the last move gets the closing ease.
    for (int s = old + step;; s += step) {
        const engine::Vec3 to = belt ? belt->GetSlotPosition(s) : game_object().transform().position();
        tween.append(tweens.move(game_object(), to, 0.35f).set_ease(s == slotId ? Ease::OutFlash : Ease::Linear));
        if (s == slotId) break;
    }
}

}  // namespace qx
