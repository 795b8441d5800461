// Runs a program as a child process and reads off what it cost: the wall time to its
// exit, its CPU time (every thread), its peak resident memory and, on an X display, the
// moment its first picture reached a window.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace bench {

struct ChildRun {
    bool ran = false;       // started and exited with status 0
    int status = -1;        // the exit status, or -1 when it did not exit normally
    double wall_ms = 0;     // start to exit
    double cpu_ms = 0;      // user and system time of every thread
    double peak_mb = 0;     // peak resident memory
    // Start to the first drawing into one of its windows (when watched), none when no
    // drawing was seen.
    std::optional<double> first_frame_ms;
    std::string out;        // what it wrote to standard output
    std::string err;        // and to standard error
};

struct ChildOptions {
    bool watch_first_frame = false;  // needs an X display (DISPLAY) with the damage extension
    double timeout_s = 120;
};

ChildRun run_child(const std::vector<std::string>& argv, const ChildOptions& options = {});

// Whether the first-frame watch can work here, with the reason when it cannot.
bool can_watch_first_frame(std::string& why);

}  // namespace bench
