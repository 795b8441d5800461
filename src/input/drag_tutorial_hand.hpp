// The first level's drag tutorial, drawn: a hand presses the build button, carries a
// ghost of the offered tower to the level's target tile and lets go, then starts again,
// for as long as it is shown. Each showing starts from the beginning, and each round
// finds the button and the tile where they stand then (the view may have refitted).
#pragma once

#include <functional>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/render/sprite.hpp"
#include "engine/routine.hpp"

namespace engine {
class SpriteRenderer;
}

namespace qx {

class DragTutorialHand : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> hand, ghost, tap;
    engine::SpriteRef handOpen, handPressed;

    // One round: the hand comes in, presses, carries, lets go and leaves.
    static constexpr float kComeIn = 0.5f, kPress = 0.3f, kCarry = 1.2f, kLetGo = 0.5f, kLeave = 0.3f,
                           kPause = 0.7f;
    static constexpr float kRound = kComeIn + kPress + kCarry + kLetGo + kLeave + kPause;

protected:
    void on_enable() override;

private:
    engine::Routine Rounds();
    // Calls `step` each frame for `seconds` with the eased progress, ending at 1.
    engine::Routine Over(float seconds, std::function<void(float)> step);
    engine::RoutineHandle running_;
};

}  // namespace qx
