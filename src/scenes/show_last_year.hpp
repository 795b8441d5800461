// The year screen of the loading scene: before the first frame it reads the progress
// and shows the year of the level about to be resumed, then goes along into that level,
// which fades it out once it is prepared.
#pragma once

#include <string>

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace qx {

class YearSplashScript;

class ShowLastYear : public engine::Component {
public:
    engine::Ref<YearSplashScript> yearSplashScript;

    // The year shown for `lastWon` (the first level not yet won): level n is year n + 1,
    // and a game whose every level is won starts again at year 1.
    static std::string YearOf(int lastWon, int lastLevelId);

protected:
    void start() override;
};

}  // namespace qx
