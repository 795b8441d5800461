/*
 * Puts its object on one of the way points and leaves the movement to an endlessly looping tween
 * sequence, so there is no per-frame code. Targets and durations are worked out once at start, so
 * moving a way point later doesn't change the route.
 */
#include "scenes/teleporter_script.hpp"

#include <utility>

#include "engine/debug.hpp"
#include "engine/game_object.hpp"
#include "engine/render/animator.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/world.hpp"

namespace qx {

namespace {

constexpr int kIdleLooks = 3;
constexpr float kMaxStartDelay = 0.75f;
constexpr float kLegSeconds = 18;  // plus up to as much again

}  // namespace

void TeleporterScript::start() {
    if (path.empty()) {
        engine::Debug::LogError("Missing path!");
        return;
    }
    auto* animator = get_component<engine::Animator>();
    if (!animator) {
        engine::Debug::LogError("Missing animator for random animation");
        return;
    }
    engine::Random& random = world().random();
    // The upper end of an integer range has to be excluded, since the same call picks an index
    // into path below; the looks are therefore 0, 1 and 2.
    animator->set_integer("idle", random.range(0, kIdleLooks));
    const int count = static_cast<int>(path.size());
    const int first = random.range(0, count);
    auto place = [this](int i) -> engine::Vec3 {
        engine::GameObject* p = path[static_cast<size_t>(i)].get();
        return p ? p->transform().position() : game_object().transform().position();
    };
    game_object().transform().set_position(place(first));

    std::vector<std::pair<engine::Vec3, float>> legs;
    // Legs begin at the point after the first and end on it: with 4 points and first = 2 they lead
    // to 3, 0, 1, 2. Ending where the object was placed lets the round restart without a jump.
    for (int k = 1; k <= count; ++k) legs.emplace_back(place((first + k) % count), kLegSeconds + random.range(0.0f, kLegSeconds));
    // The round starts after the delay and then restarts at once, again and again.
    invoke("Drift", random.range(0.0f, kMaxStartDelay), [this, legs] {
        auto& tweens = world().tweens();
        auto round = tweens.sequence();
        for (const auto& [to, seconds] : legs) {
            round.append(tweens.move(game_object(), to, seconds).set_ease(engine::Ease::InOutSine));
        }
        round.set_loops(-1, engine::LoopType::Restart).set_link(*this);
    });
}

}  // namespace qx
