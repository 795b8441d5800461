// Leaves the game when the back key is pressed twice in quick succession (on Android,
// unless told otherwise): the first press arms a short countdown, a second press while
// it runs quits.
#pragma once

#include "engine/component.hpp"
#include "engine/routine.hpp"

namespace qx {

class QuitOnDoubleEscape : public engine::Component {
public:
    bool androidOnly = true;
    float countResetDelay = 0.3f;  // seconds the first press stays armed
    int backCount = 0;

protected:
    void update() override;

private:
    engine::Routine CancelExit();
};

}  // namespace qx
