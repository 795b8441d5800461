// The templates the board and its pieces instantiate: tiles, pieces, the six towers,
// resource objects per kind and house size, flashes, creep, effects and bubbles. Their
// pictures come from the content library by the names of content/art/NAMES.md.
#pragma once

#include <array>

#include "content/formats/tower_kinds.hpp"
#include "engine/template.hpp"

namespace qx {
class GameManager;
}

namespace qx::content {

struct GameTemplates {
    // Board and pieces.
    engine::TemplateRef tile;
    engine::TemplateRef rocks, toggleRocks, crystalRock;
    engine::TemplateRef creep, tileCreep;
    engine::TemplateRef strawberry, hidden;
    engine::TemplateRef house, rocket, mine;
    engine::TemplateRef warpSwitch, warpPortal, warpBadge;
    engine::TemplateRef wormHead, wormBody;
    std::array<engine::TemplateRef, 6> towers;

    // Resources: on a free tile, and on a house tile by house size 1, 2, 3 and -1.
    engine::TemplateRef crystal, water;
    std::array<engine::TemplateRef, 4> crystalSpread, waterSpread;

    // Effects.
    engine::TemplateRef powerFlash, waterFlash;
    engine::TemplateRef explosion, sandBurst;
    engine::TemplateRef bubbleSmile, bubbleCreep;
    engine::TemplateRef edgeTeleporters;

    static GameTemplates make(const TowerKinds& kinds);

    // Gives the scene controller the templates, delays and marker sprites it hands to
    // the pieces.
    void install(GameManager& gm) const;
};

}  // namespace qx::content
