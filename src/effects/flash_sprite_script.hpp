// Alternates a set of sprites between two colours (or hides and shows them), forever or
// a counted number of times, until disabled.
#pragma once

#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/routine_scheduler.hpp"

namespace qx {

class FlashSpriteScript : public engine::Component {
public:
    std::vector<engine::Ref<engine::SpriteRenderer>> sprites;
    float onDuration = 0.5f;
    float offDuration = 0.5f;
    engine::Color baseColor{1, 1, 1, 1};
    engine::Color flashColor{1, 0, 0, 1};
    int times = -1;  // -1: forever
    bool useDisable = false;
    bool enableOnStart = false;
    bool flashEnabled = false;

    void enable();
    void disable();

protected:
    void start() override;

private:
    engine::Routine flashing(engine::Color on, engine::Color off);
    void paint(bool off_phase, engine::Color colour);

    engine::RoutineHandle running;
};

}  // namespace qx
