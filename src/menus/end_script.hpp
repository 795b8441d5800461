// The end screen, shown once the last level has been won: it says the end, thanks the
// player, asks for a review with a button to the game's store page, and leads back to
// the first level.
#pragma once

#include <string_view>

#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/ref.hpp"

namespace engine {
class SpriteRenderer;
class TextLabel;
}  // namespace engine

namespace qx {

class EndScript : public engine::Component {
public:
    // The game's store page. The host and the package are this build's own placeholders:
    // the game has no store listing, and the reserved ".example" domain leads nowhere.
    static constexpr std::string_view kStorePageLink =
        "https://quorlex.example/store/apps/details?id=org.quorlex.game";

    engine::Ref<engine::SpriteRenderer> endbg;
    engine::Ref<engine::GameObject> mobileReviewButton;
    engine::Ref<engine::TextLabel> endline, thank, review;
    bool backing = false;

    // Bound to the review button.
    void ShowStoreRatingDialog();
    // Bound to the back control: the first call leaves for the first level.
    void GoBack();

protected:
    void start() override;
};

}  // namespace qx
