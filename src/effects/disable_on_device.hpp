// Objects that only make sense on a desktop (a quit button, keyboard hints): shown exactly
// when the game is not running on a phone.
#pragma once

#include "engine/component.hpp"

namespace qx {

class DisableOnDevice : public engine::Component {
protected:
    void start() override;
};

}  // namespace qx
