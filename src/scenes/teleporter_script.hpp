// A decoration that drifts along a closed path of way points: it starts on a random
// point with a random idle look and glides, slowly and without end, from point to point
// round the path.
#pragma once

#include <vector>

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {
class GameObject;
}

namespace qx {

class TeleporterScript : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> path;

protected:
    void start() override;
};

}  // namespace qx
