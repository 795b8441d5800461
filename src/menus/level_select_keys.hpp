// The level select by keys: while the panel is up, the arrow keys move a selection over
// the level buttons (past the grid's left or right edge to the page before or after, on
// the last page down to the two final buttons; in the winter set over its buttons), and
// Enter or Space presses the selected button as a click would, so locked levels stay
// locked. The selected button stands a little larger than the others.
#pragma once

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"

namespace engine {
class GameObject;
}

namespace qx {

class GameManager;

class LevelSelectKeys : public engine::Component {
public:
    static constexpr float kSelectedScale = 1.15f;
    // The selection: a column 0 to 5 and a row 0 to 2 of the grid shown; -1 none.
    int column = -1, row = 0;

protected:
    void update() override;

private:
    engine::GameObject* Selected(GameManager& gm, bool winter) const;
    void Mark(engine::GameObject* o);

    engine::Ref<engine::GameObject> marked_;
    engine::Vec3 markedScale_{1, 1, 1};
};

}  // namespace qx
