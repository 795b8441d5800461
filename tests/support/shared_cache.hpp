#pragma once

#include <filesystem>
#include <memory>

#include "content/audio/clip_store.hpp"
#include "content/game_setup.hpp"

namespace qx::testing {

// Test worlds keep what they make from the game's files (the packed art, rendered sounds)
// in one folder of the build, shared by every test and every run of the suite, so that
// each is made once, not once a world.
inline std::filesystem::path shared_cache_folder() { return std::filesystem::path(QUORLEX_BINARY_DIR) / "test-cache"; }

// And the worlds of one test program share the sounds and art the first of them made:
// a setup given this before register_game shares them, and leaves them here after.
inline GameSetup& shared_content() {
    static GameSetup shared = [] {
        GameSetup s;
        s.clips = std::make_shared<ClipStore>(true);
        return s;
    }();
    return shared;
}
inline void share_content(GameSetup& setup) {
    setup.clips = shared_content().clips;
    setup.art = shared_content().art;
}
inline void keep_shared_content(const GameSetup& setup) {
    shared_content().clips = setup.clips;
    shared_content().art = setup.art;
}

}  // namespace qx::testing
