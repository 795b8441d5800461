// The story's own scenes:
//   - "main", the loading scene a run starts in: the year screen of the level to
//     resume (which goes along into that level), the loader with its progress bar, its
//     percentage and a spinner. The scene controller waits, switched off, until the
//     loader has brought a level in, and starts its run there, as if that level had been
//     the first scene;
//   - "FAKEEND", the false ending: white, then a lone star in the night, then a picture
//     of the next level whose tower the player taps to play on.
// The pyramid level "FINAL" is a level file (content/levels/FINAL.toml).
#pragma once

#include <memory>

namespace engine {
class World;
}

namespace qx::content {

struct GameContent;

void register_story_scenes(engine::World& world, std::shared_ptr<const GameContent> content);

}  // namespace qx::content
