/*
 * Sets the object's active state once at start, from `GameManager::IS_MOBILE`.
 */
#include "effects/disable_on_device.hpp"

#include "engine/game_object.hpp"
#include "flow/game_manager.hpp"

namespace qx {

void DisableOnDevice::start() { game_object().set_active(!GameManager::IS_MOBILE); }

}  // namespace qx
