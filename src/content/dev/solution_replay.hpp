// A level's recorded solution, ready to play in a world of its own as
// `quorlex --headless --level FILE --play-solution` plays it: a development run of the
// file's scene. Winter levels and warp zones are entered the way a player enters them,
// from a regular level of the game's own (level 0 for winter levels, the level whose warp
// switch leads to the zone for warp zones). The caller runs the script on a frame loop, lingering while
// game_busy() says a move still plays out; what the play left behind (the world, the
// progress store, the scene controller) stays for it to check.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "content/game_setup.hpp"
#include "engine/script/script_runner.hpp"
#include "engine/world.hpp"

namespace qx::content {

enum class LevelKind { regular, winter, warp, pyramid };

class SolutionReplay {
public:
    // Sets up the world, sharing the sounds and art of `shared` (GameSetup::clips and
    // GameSetup::art, from an earlier world's setup) when given; nothing is played yet.
    explicit SolutionReplay(const std::filesystem::path& file, engine::WorldConfig config = {},
                            const GameSetup* shared = nullptr);

    // Enters the level and makes its solution the script. Empty, or what went wrong.
    std::string enter();
    engine::ScriptRunner& script() { return *script_; }

    engine::World& world() { return *world_; }
    const GameSetup& setup() const { return setup_; }
    const std::string& scene() const { return scene_; }
    LevelKind kind() const { return kind_; }
    int number() const { return number_; }  // the level's or zone's number (0 for the pyramid)
    int source() const { return source_; }  // the regular level it was entered from, or -1

private:
    std::string enter_level();

    std::filesystem::path file_;
    std::string scene_;
    LevelKind kind_ = LevelKind::regular;
    int number_ = 0;
    int source_ = -1;
    GameSetup setup_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::ScriptRunner> script_;
};

// The regular level of `levels_dir` whose warp switch leads to warp zone `zone`, or -1.
int level_with_warp_zone(const std::filesystem::path& levels_dir, int zone);

}  // namespace qx::content
