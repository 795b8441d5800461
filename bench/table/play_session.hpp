// A player's session in this process, drawn off-screen and heard on the sound device as a
// window run draws and plays it: the start in the loading scene, the first level with
// its music, its recorded solution to the win, and the next level's start. Every frame's
// CPU time on the game thread (the step, the sound output and the drawing) is kept, and
// the longest frame of each part of the session is reported.
#pragma once

#include <filesystem>
#include <string>

namespace bench {

struct SessionFigures {
    double level_start_ms = 0;  // the first second of a level scene (both levels)
    double music_start_ms = 0;  // from the music's start being asked for to half a second after it is under way
    double win_ms = 0;          // from the winning move to the next level's first frame
    double other_ms = 0;        // any other frame after the first level started
    double frames = 0;
    std::string error;
};

// Plays a session with progress and caches in `data_folder`.
SessionFigures play_session(const std::filesystem::path& data_folder);

// As key=value lines, and back.
std::string to_lines(const SessionFigures& f);
SessionFigures session_from_lines(const std::string& text);

}  // namespace bench
