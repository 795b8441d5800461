// The pyramid level: its four stone figures show which hidden characters the player has
// found, and with all four found the pyramid moves aside and the underworld opens.
#pragma once

#include <array>

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {
class GameObject;
}

namespace qx {

class Stoney;

class FinalLevelScript : public engine::Component {
public:
    std::array<engine::Ref<Stoney>, 4> ss;
    engine::Ref<engine::GameObject> underworld;
    bool allDone = false;

    void GoPlay();
    void PlayDoneSfx();

protected:
    void start() override;
};

}  // namespace qx
