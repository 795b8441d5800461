#pragma once

#include <filesystem>

namespace qx::testing {

// Test worlds keep what they make from the game's files (the packed art, rendered sounds)
// in one folder of the build, shared by every test and every run of the suite, so that
// each is made once, not once a world.
inline std::filesystem::path shared_cache_folder() { return std::filesystem::path(QUORLEX_BINARY_DIR) / "test-cache"; }

}  // namespace qx::testing
