// The command line of the quorlex executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    std::optional<std::string> scene;
    std::optional<std::string> data_dir;
    std::optional<int64_t> frames;
    std::optional<double> seconds;
    std::optional<std::string> script;
    std::optional<std::string> audio_out;
    bool log = false;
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
