// A developer scene, "ArtSheet", that lays every loaded picture out with its name under
// it, so the whole art can be looked over at once (quorlex --scene ArtSheet, or with
// --headless --screenshot FILE.png --size 3840x2160).
#pragma once

namespace engine {
class World;
}

namespace qx {

void register_art_sheet(engine::World& world);

}  // namespace qx
