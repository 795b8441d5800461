// The year screen over a level that starts. This is the part level preparation relies
// on: it shows the text it is given and goes 3.6 s later. The fades, the drawings of the
// last years and the music that follows come with the splash screens.
#pragma once

#include <string>

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {
class GameObject;
}

namespace qx {

class YearSplashScript : public engine::Component {
public:
    bool init = false;
    engine::Ref<engine::GameObject> m1, m2, m3, m4, m5;
    engine::Ref<engine::GameObject> bg;
    int shouldRebuild = 1;

    void ShowSplash(const std::string& year);
};

}  // namespace qx
