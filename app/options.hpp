// The command line of the quorlex executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/time.hpp"

namespace app {

// Limits of a run: the longest game time, and frames no bigger than an 8K display.
inline constexpr int64_t kMaxSeconds = engine::kLongestRunSeconds;
inline constexpr int64_t kMaxFrames = kMaxSeconds * 60;
inline constexpr int64_t kMaxFramePixels = int64_t{7680} * 4320;

struct Options {
    bool headless = false;
    std::optional<std::string> scene;
    std::optional<std::string> data_dir;
    std::optional<int64_t> frames;
    std::optional<double> seconds;
    std::optional<std::string> script;
    std::optional<std::string> level;  // a level file played as the scene (a development run)
    bool play_solution = false;        // the open level's recorded solution is the script
    std::optional<std::string> audio_out;
    bool log = false;
    bool log_game_time = false;  // --log-time game: lines stamped with frame and game time
    bool log_sounds = false;     // every sound and music start in the log
    bool print_board = false;    // the board as a level file writes it, at the end (and after turns with --log)
    std::vector<std::string> check_level;  // --check-level FILE...: check these level files and stop
    std::optional<std::string> screenshot;  // a PNG of the last frame
    int width = 1280, height = 720;         // the frame (and the window when it opens)
    uint64_t seed = 1;
    std::optional<int> lang;  // a language id, used for this run only
    bool help = false;
    bool version = false;
};

// Parses argv; on a bad argument returns none and sets `error` to one line.
std::optional<Options> parse_options(const std::vector<std::string>& args, std::string& error);

const char* usage();

}  // namespace app
