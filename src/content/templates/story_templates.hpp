// The templates and pictures of the story: the year screen, the warp switches'
// introduction, the pyramid switch; and the pictures the scene controller shows itself
// (intermissions, the space baby of the final ending, the badge of a won warp zone).
// Their pictures come from content/art/story.txt and story.anim by the names of
// content/art/NAMES.md.
#pragma once

#include "engine/template.hpp"

namespace engine {
class GameObject;
}

namespace qx {
class GameManager;
}

namespace qx::content {

struct StoryTemplates {
    engine::TemplateRef yearScreen;
    engine::TemplateRef warpCutscene;
    engine::TemplateRef stoneySwitch;

    static StoryTemplates make();

    // Builds the controller's story layer under `controller` (its own object, still being
    // set up) and hands the controller what it shows and instantiates there.
    void install(engine::GameObject& controller, GameManager& gm) const;
};

// The year screen alone, for the content that is made before the story's templates.
engine::TemplateRef YearScreenTemplate();

}  // namespace qx::content
