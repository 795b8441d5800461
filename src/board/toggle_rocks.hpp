// Rocks that rise and fall every turn. The rock's tag is its logical state: "Blocker"
// while raised, "Untagged" while lowered.
#pragma once

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {
class SpriteRenderer;
}

namespace qx {

class ToggleRocks : public engine::Component {
public:
    bool areBlocking = true;
    engine::Ref<engine::SpriteRenderer> renderer;

    void SetBlocking(bool shouldBlock);
    void ToggleState();
    void Show();
    void Hide();

protected:
    void start() override;
};

}  // namespace qx
