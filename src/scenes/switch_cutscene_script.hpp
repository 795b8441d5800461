// The one-time introduction of warp switches: the level's board (and the cutscene's own
// boards) are woken, and once they are ready the timeline plays with its tracks bound to
// the current board and its warp switch.
#pragma once

#include <vector>

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {
class GameObject;
}

namespace qx {

class SwitchCutsceneScript : public engine::Component {
public:
    static constexpr float kWarmUp = 1.5f;
    engine::Ref<engine::GameObject> currentTileset;
    std::vector<engine::Ref<engine::GameObject>> tilesets;
    engine::Ref<engine::GameObject> director;
    bool shouldStartCutscene = false;
    bool readyToStart = false;
    engine::Ref<engine::GameObject> uiMask;

    // The warp switch on a board, looked for among inactive objects too.
    static engine::GameObject* SwitchOf(engine::GameObject* board);

protected:
    void start() override;
    void update() override;

private:
    void StartCutscene();
};

}  // namespace qx
