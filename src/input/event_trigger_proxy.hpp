// The build button, as the turn records which button handed out a built tower. Its
// behaviour comes with the tower supply.
#pragma once

#include "engine/component.hpp"

namespace qx {

class EventTriggerProxy : public engine::Component {};

}  // namespace qx
