// The game's log.
//
// Log, LogWarning and LogError write only in development builds, prefixed with the
// local time as "HH:mm:ss:fff : "; LogFormat writes in development builds without the
// prefix; LogException always writes. Lines go to every attached sink; tests attach a
// capture sink and read the message part. LogNotice always writes too: a line for the
// person at the machine about something the game could not do for them (the desktop
// prints it on standard error).
//
// Each thread has a log of its own (its sinks, its switch, its clock): a search that
// plays levels in worlds of its own on a worker thread writes nowhere the game reads.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { info, warning, error, exception, notice };

struct LogLine {
    LogLevel level;
    std::string prefix;   // "HH:mm:ss:fff : " or empty
    std::string message;  // the message part, as the game wrote it
};

class Debug {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void Log(const std::string& message);
    static void LogWarning(const std::string& message);
    static void LogError(const std::string& message);
    static void LogFormat(const std::string& message);
    static void LogException(const std::string& message);
    static void LogNotice(const std::string& message);

    // Development lines are written only while this is on (the build's default;
    // release builds turn it off).
    static bool development();
    static void set_development(bool on);

    // Sinks are attached for the lifetime of the returned id.
    static int add_sink(Sink sink);
    static void remove_sink(int id);

    // "HH:mm:ss:fff : " for the current local time, or the clock's reading and " : ".
    static std::string time_prefix();
    // What stamps each line instead of the local time (a run stamping game time, so
    // that timings read off a log exactly); none gives the local time back.
    static void set_clock(std::function<std::string()> clock);

private:
    static void write(LogLevel level, bool with_prefix, const std::string& message);
};

// Collects log lines while it lives; used by tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    std::vector<std::string> messages() const;
    bool contains(const std::string& message) const;
    size_t count(const std::string& message) const;
    void clear() { lines_.clear(); }

private:
    int id_;
    std::vector<LogLine> lines_;
};

}  // namespace engine
