// The templates of play around the board: the effects of a landing or leaving tower, a
// belt box, the white cover, the year screen, the drag tutorial, the creep panel, the
// motes and crystals around the board, and the theme's blooms and vignettes. Their pictures come from the content library by the
// names of content/art/NAMES.md; a picture nobody drew yet stays empty.
#pragma once

#include <array>

#include "content/formats/tower_kinds.hpp"
#include "engine/template.hpp"

namespace qx::content {

struct FlowTemplates {
    engine::TemplateRef towerExplosion, towerDust;
    engine::TemplateRef towerBox;
    engine::TemplateRef tint, splash;
    engine::TemplateRef dragTutorial, creepPanel;
    // Life around the board: a mote the ground gives off, a crystal of the warp zones.
    engine::TemplateRef groundMote, decoCrystal;
    // Blooms 0 ... 5 and vignettes 0 ... 4, indexed as the themes use them.
    std::array<engine::TemplateRef, 6> blooms;
    std::array<engine::TemplateRef, 5> vignettes;

    static FlowTemplates make(const TowerKinds& kinds);
};

}  // namespace qx::content
