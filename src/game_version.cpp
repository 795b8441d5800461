// The game's version, from the build.
namespace qx {
const char* game_version() { return QUORLEX_VERSION; }
}  // namespace qx
