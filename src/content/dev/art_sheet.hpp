// Developer scenes for looking the art over: "ArtSheet" lays every loaded picture out
// with its name under it (quorlex --scene ArtSheet, or with --headless --screenshot
// FILE.png --size 3840x2160); "ArtBoard" stands pieces on a 5 x 4 board as a level
// would, at the game's scale.
#pragma once

namespace engine {
class World;
}

namespace qx {

void register_art_sheet(engine::World& world);

}  // namespace qx
