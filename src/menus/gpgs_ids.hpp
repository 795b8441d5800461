// Identifiers of the achievement service. The rocket achievement is the only one the
// game names.
#pragma once

#include <string_view>

namespace qx {

class GPGSIds {
public:
    static constexpr std::string_view achievement_rocket_launched = "QX-ROCKET-LAUNCHED";
};

static_assert(GPGSIds::achievement_rocket_launched.size() == 18);

}  // namespace qx
