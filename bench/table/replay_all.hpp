// Every content level's recorded solution played in this process, one world after the
// other, as the replay test plays them: how much faster than real time the game runs
// headless, and what a frame costs the game thread.
#pragma once

#include <string>

namespace bench {

struct ReplayFigures {
    double levels = 0;
    double frames = 0;        // frames stepped, every level
    double wall_s = 0;        // the whole replay, worlds set up and torn down included
    double cpu_us_per_frame = 0;  // game-thread CPU per frame, the same way
    std::string error;        // the first level that did not play
};

ReplayFigures replay_all_levels();

std::string to_lines(const ReplayFigures& f);
ReplayFigures replay_from_lines(const std::string& text);

}  // namespace bench
