/*
 * Queues the level's towers in boxes and shifts them past the build button. Restart fills
 * allBoxes, the pool, and boxes, those in play in tower order; NextTower and PrevTower then move
 * each live box in play by slot number. A box sent to slot 0 by NextTower hands its tower to the
 * button through HandOver. The sign of moving is the belt's direction, which update animates until
 * a finished move sets it to 0.
 */
#include "input/box_controller.hpp"

#include <algorithm>

#include "engine/debug.hpp"
#include "engine/game_object.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/text_format.hpp"
#include "engine/world.hpp"
#include "flow/game_manager.hpp"
#include "flow/lvl_settings.hpp"
#include "input/event_trigger_proxy.hpp"
#include "input/tower_box.hpp"

namespace qx {

EventTriggerProxy* BoxController::Button() const {
    GameManager* gm = gameManager ? gameManager.get() : GameManager::instance;
    return gm ? gm->towerButton.get() : nullptr;
}

// Slot numbers run past both ends of the belt and are clamped for placing: with six slots, a box
// at 9 waits at slot 5 and one at -1 stays at slot 0.
engine::Vec3 BoxController::GetSlotPosition(int slotId) const {
    if (slots.empty()) return game_object().transform().position();
    const int i = std::clamp(slotId, 0, static_cast<int>(slots.size()) - 1);
    const engine::GameObject* slot = slots[static_cast<size_t>(i)].get();
    return slot ? slot->transform().position() : game_object().transform().position();
}

void BoxController::StopMoving(TowerBox&) { moving = 0; }

void BoxController::InitBoxes() {
    boxes.clear();
    // Boxes are made when the pool is empty, as it is after Restart has cleared it.
    if (allBoxes.empty() && boxPrefab) {
        for (int i = 0; i < kBoxes; ++i) {
            engine::GameObject& o = world().instantiate(*boxPrefab, &game_object());
            allBoxes.emplace_back(o.get_component<TowerBox>());
        }
    }
    for (auto& ref : allBoxes) {
        if (TowerBox* box = ref.get()) box->SetPrefab(0, nullptr);
    }
}

void BoxController::Restart(LVLsettings& settings) {
    for (auto* list : {&allBoxes, &boxes}) {
        for (auto& ref : *list) {
            if (TowerBox* box = ref.get()) world().destroy(box->game_object());
        }
        list->clear();
    }
    moving = 0;
    nextFrame = 0;
    timer = 0;
    loopTowers = settings.loopTowers;
    InitBoxes();
    if (EventTriggerProxy* button = Button()) button->SetTowerPrefab(nullptr, 0, false);
    engine::Debug::Log("Start BoxManager");

    std::vector<engine::TemplateRef> sequence;
    for (int i = 0; i < 5; ++i) {
        // Unused ids are skipped, so towers at ids 0 and 2 alone become a sequence of two without
        // a gap.
        if (engine::TemplateRef t = settings.TowerPrefab(i)) sequence.push_back(t);
    }
    const size_t n = sequence.size();
    // A repeating level without towers has nothing to repeat: it gets no boxes at all.
    if (loopTowers && n == 0) engine::Debug::LogError("Looping level without towers");
    // Three towers use three boxes, or the whole pool when looping, repeating as 0, 1, 2, 0. With
    // no towers used is 0, which also keeps i % n from dividing by zero.
    const size_t used = n == 0 ? 0 : loopTowers ? allBoxes.size() : std::min(n, allBoxes.size());
    for (size_t i = 0; i < used; ++i) {
        TowerBox* box = allBoxes[i].get();
        if (!box) continue;
        // The first box starts at slot 5 and the rest queue behind it at 6, 7 and on, which is
        // what NextTower(true) counts on.
        box->Init(*this, static_cast<int>(i) + 5);
        box->SetPrefab(static_cast<int>(i), sequence[i % n]);
        boxes.emplace_back(box);
    }
}

void BoxController::HandOver(TowerBox& box) {
    if (EventTriggerProxy* button = Button()) {
        button->SetTowerPrefab(box.GetPrefab(), box.GetId(), true);
        button->Unlock(false);
    }
    moving = 0;
}

void BoxController::NextTower(bool first) {
    engine::Debug::Log("NextTower " + engine::to_text(first));
    bool any = false;
    auto stop = [this](TowerBox& b) { StopMoving(b); };
    auto handOver = [this](TowerBox& b) { HandOver(b); };
    // Copies: a completion may run while the list is walked.
    const auto list = boxes;
    for (const auto& ref : list) {
        TowerBox* box = ref.get();
        if (!box) continue;
        const int s = box->SlotId();
        // The strip runs only if some box was still ahead of the button; once all are at 0 or
        // below, nothing is left to bring up.
        if (s >= 1) any = true;
        if (first) {
            if (s == 5) {
                box->MoveToSlot(0, 1.5f, handOver, false);
            } else {
                // The opening move brings the queue in by five slots: the box at 7 goes to slot 2
                // with 2 * 0.15 + 1.5 = 1.8, a larger value the further back it stands.
                box->MoveToSlot(s - 5, static_cast<float>(s - 5) * 0.15f + 1.5f, stop, false);
            }
        } else if (s == 1) {
            box->MoveToSlot(0, 0, handOver, false);
        } else {
            box->MoveToSlot(s - 1, 0, stop, false);
        }
    }
    if (any) moving = 1;
}

void BoxController::PrevTower() {
    engine::Debug::Log("PrevTower");
    if (boxes.empty()) return;
    TowerBox* last = boxes.back().get();
    // Limits how far the belt runs back: with three boxes it refuses once the last is at slot 3
    // and the first at 1. Before the opening move the last is at 7, so it refuses then too.
    if (!last || last->SlotId() >= static_cast<int>(boxes.size())) return;
    moving = -1;
    auto stop = [this](TowerBox& b) { StopMoving(b); };
    const auto list = boxes;
    for (const auto& ref : list) {
        // A box coming back to slot 0 gets stop, not handOver, so the button, emptied below, has
        // no tower until ReturnTower gives it one.
        if (TowerBox* box = ref.get()) box->MoveToSlot(box->SlotId() + 1, 0, stop, false);
    }
    if (EventTriggerProxy* button = Button()) button->SetTowerPrefab(nullptr, 0, false);
}

void BoxController::ReturnTower() {
    engine::Debug::Log("ReturnTower");
    for (const auto& ref : boxes) {
        TowerBox* box = ref.get();
        if (!box || box->SlotId() != 0) continue;
        engine::Debug::Log("Unlock box " + box->game_object().name());
        if (EventTriggerProxy* button = Button()) {
            button->SetTowerPrefab(box->GetPrefab(), box->GetId(), false);
            button->Unlock(false);
        }
        return;
    }
    engine::Debug::LogError("ReturnTower - failed! BUG?");
}

void BoxController::update() {
    if (moving == 0) return;
    timer += world().time().delta_time();
    if (timer < frameDuration) return;
    // The remainder is carried over to keep the pace: with 0.1 s a frame, a timer at 0.13 leaves
    // 0.03 for the next one.
    timer -= frameDuration;
    nextFrame += moving;
    const int count = static_cast<int>(beltFrames.size());
    if (count == 0) return;
    // Wraps both ways: running back from frame 0 shows the last frame, running on from the last
    // shows frame 0.
    if (nextFrame < 0) nextFrame = count - 1;
    if (nextFrame >= count) nextFrame = 0;
    if (engine::SpriteRenderer* r = beltRenderer.get()) r->sprite = beltFrames[static_cast<size_t>(nextFrame)];
}

}  // namespace qx
