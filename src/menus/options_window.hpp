// The options panel's own texts: the reset and hint buttons' labels and the roles of the four
// credited persons, in the current language; and the achievements button, which only
// phones show.
#pragma once

#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/ref.hpp"

namespace qx {

class OptionsWindow : public engine::Component {
public:
    engine::Ref<engine::GameObject> ResetButton;
    engine::Ref<engine::GameObject> HintButton;
    // Credit lines; each holds its person's role in a label among its children.
    engine::Ref<engine::GameObject> ZelmText, VarnoText, ObriltText, DunseText;
    engine::Ref<engine::GameObject> AchievementsButton;

    // Relabels the panel in the current language.
    void UpdateStrings();

protected:
    void start() override;
};

}  // namespace qx
