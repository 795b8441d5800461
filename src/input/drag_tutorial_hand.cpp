/*
 * Animates three sprites with one endless coroutine that each enable starts. A round waits until
 * it has both button and target, reads their positions once, then runs its phases one after
 * another through Over, which feeds eased progress to a lambda. Place and Alpha do nothing for an
 * empty sprite reference, so a sprite that is not set just stays out of the show.
 */
#include "input/drag_tutorial_hand.hpp"

#include "board/tile.hpp"
#include "engine/game_object.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/ease.hpp"
#include "engine/ui/ui.hpp"
#include "engine/world.hpp"
#include "flow/game_manager.hpp"
#include "flow/lvl_settings.hpp"
#include "input/event_trigger_proxy.hpp"

namespace qx {

namespace {

// The hand comes in from below and right of the button; the ghost stands on the
// fingertip, a little above it, as a tower in hand stands on the pointer.
constexpr engine::Vec3 kComeFrom{0.45f, -0.55f, 0};
constexpr float kGhostAlpha = 0.65f;

engine::Vec3 Lerp(engine::Vec3 a, engine::Vec3 b, float t) { return a + (b - a) * t; }

void Place(engine::SpriteRenderer* r, engine::Vec3 at) {
    if (r) r->game_object().transform().set_position(at);
}
void Alpha(engine::SpriteRenderer* r, float a) {
    if (r) r->color.a = a;
}

}  // namespace

// Clears the alphas before the first round, because Rounds may wait for a button and target, and
// the ghost and tap are not written until the press phase.
void DragTutorialHand::on_enable() {
    Alpha(hand.get(), 0);
    Alpha(ghost.get(), 0);
    Alpha(tap.get(), 0);
    running_ = start_routine(Rounds());
}

// The first step comes at once with progress 0, and the call after the loop supplies the exact 1
// that frame times overshoot. With 0.5 seconds and frames of 0.2, `step` runs at t = 0, 0.2 and
// 0.4, then with 1. `step` is taken by value so that the coroutine owns it across its suspensions.
engine::Routine DragTutorialHand::Over(float seconds, std::function<void(float)> step) {
    for (float t = 0; t < seconds; t += world().time().delta_time()) {
        step(engine::evaluate_ease(engine::Ease::InOutSine, t / seconds));
        co_await engine::next_frame();
    }
    step(1);
}

engine::Routine DragTutorialHand::Rounds() {
    for (;;) {
        GameManager* gm = GameManager::instance;
        EventTriggerProxy* button = gm ? gm->towerButton.get() : nullptr;
        LVLsettings* settings = gm ? gm->lvlmanager() : nullptr;
        Tile* target = settings ? settings->tutorialTarget.get() : nullptr;
        if (!button || !target) {
            // Yielding here matters: without it the endless loop would spin inside a single frame.
            co_await engine::next_frame();
            continue;
        }
        const engine::Vec3 from = button->game_object().transform().position();
        const engine::Vec3 to = target->game_object().transform().position();
        const engine::Vec3 start = from + kComeFrom;
        // The ghost shows the tower the button offers.
        engine::Image* offered = button->towerImage.get();
        if (engine::SpriteRenderer* g = ghost.get()) g->sprite = offered ? offered->sprite : nullptr;

        if (engine::SpriteRenderer* h = hand.get()) h->sprite = handOpen;
        co_await Over(kComeIn, [&](float t) {
            Place(hand.get(), Lerp(start, from, t));
            Alpha(hand.get(), t);
        });
        if (engine::SpriteRenderer* h = hand.get()) h->sprite = handPressed;
        Place(tap.get(), from);
        co_await Over(kPress, [&](float t) {
            Alpha(tap.get(), 1 - t);
            // Fades the ghost up to 0.65, not to full; kLetGo runs the same product backwards, so
            // the two meet without a jump.
            Alpha(ghost.get(), kGhostAlpha * t);
            Place(ghost.get(), from);
        });
        co_await Over(kCarry, [&](float t) {
            Place(hand.get(), Lerp(from, to, t));
            Place(ghost.get(), Lerp(from, to, t));
        });
        if (engine::SpriteRenderer* h = hand.get()) h->sprite = handOpen;
        Place(tap.get(), to);
        co_await Over(kLetGo, [&](float t) {
            Alpha(tap.get(), 1 - t);
            Alpha(ghost.get(), kGhostAlpha * (1 - t));
        });
        co_await Over(kLeave, [&](float t) {
            Place(hand.get(), Lerp(to, to + kComeFrom, t));
            Alpha(hand.get(), 1 - t);
        });
        co_await engine::wait_seconds(kPause);
    }
}

}  // namespace qx
