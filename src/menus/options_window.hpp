// The options panel's own texts: the reset and hint buttons' labels and the roles of the four
// credited persons, in the current language; the achievements button, which only phones
// show; and the comfort row: the game speed it runs at, the two switches' ticks (placing
// by tap, calm motion) and the undo of every turn. The row shows the settings as they
// are, whichever way they changed (a key, the command line, another panel's tap).
#pragma once

#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/ref.hpp"
#include "engine/render/sprite.hpp"

namespace qx {

class OptionsWindow : public engine::Component {
public:
    engine::Ref<engine::GameObject> ResetButton;
    engine::Ref<engine::GameObject> HintButton;
    // Credit lines; each holds its person's role in a label among its children.
    engine::Ref<engine::GameObject> ZelmText, VarnoText, ObriltText, DunseText;
    engine::Ref<engine::GameObject> AchievementsButton;
    // The comfort row; each holds its label among its children, the switches a tick box.
    engine::Ref<engine::GameObject> SpeedButton, PlaceByTapButton, CalmButton, UndoAllButton;
    engine::SpriteRef checkOff, checkOn;

    // Relabels the panel in the current language.
    void UpdateStrings();
    // Shows the comfort settings as they are now.
    void UpdateComfort();

protected:
    void start() override;
    void update() override;

private:
    float shownSpeed_ = 0;
    bool shownPlaceByTap_ = false, shownCalm_ = false;
};

}  // namespace qx
