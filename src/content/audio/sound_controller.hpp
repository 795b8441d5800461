// The audio controller as the game places it: one object that survives scene loads, with
// the controller and one child object per audio source, named after the source. The
// clips come from the world's content library (content/sounds/README.md): "sfx/" and the
// effect's name, "music/track0" to "music/track3" for the background, "music/warp" and
// "music/ending". The pieces of music are asked for only when first played.
#pragma once

namespace engine {
class World;
}

namespace qx {

class Sounds;

Sounds& add_sound_controller(engine::World& world);

}  // namespace qx
