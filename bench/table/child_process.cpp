/*
 * Starts a program with its output on two pipes, then loops until it exits: each round waits
 * briefly, looks for a first drawing if asked to, empties the pipes and checks for exit and
 * timeout. The exit is collected with wait4, which also supplies the CPU time and peak memory. The
 * X watch is opened before the fork, so it is already listening when the child makes its windows.
 */
#include "child_process.hpp"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <set>

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// Every new top-level window of the display, watched for its first drawing. The window is
// made well before anything is drawn into it (a GL context takes longer than the round
// trip that sets up the watch), so no drawing is missed.
class FirstDrawing {
public:
    bool open(std::string& why) {
        display_ = XOpenDisplay(nullptr);
        if (!display_) {
            why = "no X display";
            return false;
        }
        int error_base = 0;
        if (!XDamageQueryExtension(display_, &damage_event_, &error_base)) {
            why = "the X display has no damage extension";
            return false;
        }
        // Xlib's default handler would end this whole process on such an error. The handler is set
        // for the process, not just for this display.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });  // a window gone before it is watched
        XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
        // Makes sure the server has taken the request for window events before the child is
        // started.
        XSync(display_, False);
        return true;
    }
    ~FirstDrawing() {
        if (display_) XCloseDisplay(display_);
    }
    int fd() const { return ConnectionNumber(display_); }
    // Reads pending events; true once a watched window has been drawn into.
    bool drawn() {
        // XNextEvent blocks on an empty queue, so XPending is asked first each time.
        while (XPending(display_)) {
            XEvent e;
            XNextEvent(display_, &e);
            if (e.type == CreateNotify) {
                // Reports when the window's damage goes from empty to non-empty. The damage is
                // never cleared here, so a window reports once, which is enough for a first
                // drawing.
                XDamageCreate(display_, e.xcreatewindow.window, XDamageReportNonEmpty);
                XFlush(display_);
            } else if (e.type == damage_event_ + XDamageNotify) {
                return true;
            }
        }
        return false;
    }

private:
    Display* display_ = nullptr;
    int damage_event_ = 0;
};

void drain(int fd, std::string& into) {
    char buf[4096];
    for (;;) {
        const ssize_t n = read(fd, buf, sizeof buf);
        // Ends at end of file (0) and also when the pipe is empty for now (-1). This relies on the
        // read end being non-blocking; otherwise the read would hang while the child is silent.
        if (n <= 0) return;
        into.append(buf, static_cast<size_t>(n));
    }
}

}  // namespace

bool can_watch_first_frame(std::string& why) {
    FirstDrawing w;
    return w.open(why);
}

ChildRun run_child(const std::vector<std::string>& argv, const ChildOptions& options) {
    ChildRun r;
    std::optional<FirstDrawing> watch;
    if (options.watch_first_frame) {
        std::string why;
        watch.emplace();
        if (!watch->open(why)) {
            r.err = why;
            return r;
        }
    }
    int out_pipe[2], err_pipe[2];
    // Close-on-exec shuts the child's original pipe ends at execv, while the copies dup2 makes on
    // standard output and error stay open.
    if (pipe2(out_pipe, O_CLOEXEC) != 0 || pipe2(err_pipe, O_CLOEXEC) != 0) return r;
    fcntl(out_pipe[0], F_SETFL, O_NONBLOCK);
    fcntl(err_pipe[0], F_SETFL, O_NONBLOCK);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    const Clock::time_point t0 = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out_pipe[1], STDOUT_FILENO);
        dup2(err_pipe[1], STDERR_FILENO);
        execv(args[0], args.data());
        // _exit skips the exit handlers and the buffered output copied from the parent. The caller
        // sees status 127 when the program couldn't be started.
        _exit(127);
    }
    // The parent drops its write ends, or the pipes would never reach end of file.
    close(out_pipe[1]);
    close(err_pipe[1]);
    if (pid < 0) {
        close(out_pipe[0]);
        close(err_pipe[0]);
        return r;
    }
    int status = 0;
    rusage usage{};
    for (;;) {
        std::vector<pollfd> fds = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
        if (watch && !r.first_frame_ms) fds.push_back({watch->fd(), POLLIN, 0});
        // Returns early on output or X events; the 20 ms bound how long an exit or a timeout can
        // go unnoticed.
        poll(fds.data(), fds.size(), 20);
        if (watch && !r.first_frame_ms && watch->drawn()) r.first_frame_ms = ms_since(t0);
        // Emptied every round, because a child writing to a full pipe would block and never exit.
        drain(out_pipe[0], r.out);
        drain(err_pipe[0], r.err);
        const pid_t done = wait4(pid, &status, WNOHANG, &usage);
        if (done == pid) break;
        if (ms_since(t0) > options.timeout_s * 1000) {
            kill(pid, SIGKILL);
            // Waits for the killed child, so it leaves no zombie and its usage is still filled in.
            // Ended by a signal, it gets status -1.
            wait4(pid, &status, 0, &usage);
            r.err += "\n(timed out)";
            break;
        }
    }
    r.wall_ms = ms_since(t0);
    // Picks up what the child wrote between the last round's read and its exit.
    drain(out_pipe[0], r.out);
    drain(err_pipe[0], r.err);
    close(out_pipe[0]);
    close(err_pipe[0]);
    const auto tv_ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    r.cpu_ms = tv_ms(usage.ru_utime) + tv_ms(usage.ru_stime);
    // Linux gives ru_maxrss in kilobytes.
    r.peak_mb = usage.ru_maxrss / 1024.0;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.ran = r.status == 0;
    return r;
}

}  // namespace bench
