/*
 * Turns a message into a line with an optional time stamp and passes it to the attached sinks, on
 * the caller's thread and before the call returns. The sinks, the switch, the ids and the clock
 * live in one thread-local state, so a setting made on one thread does not show on another. The
 * development switch is checked before write(), which itself writes unconditionally.
 */
#include "engine/debug.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <utility>

namespace engine {

namespace {

// The log is the one facility of the runtime every subsystem reaches without a handle,
// as the game's Debug class is used; one per thread.
struct LogState {
    bool development = true;
    int next_id = 1;
    std::vector<std::pair<int, Debug::Sink>> sinks;
    std::function<std::string()> clock;
};

LogState& state() {
    static thread_local LogState s;
    return s;
}

}  // namespace

void Debug::set_clock(std::function<std::string()> clock) { state().clock = std::move(clock); }

std::string Debug::time_prefix() {
    if (state().clock) return state().clock() + " : ";
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    // Milliseconds since the epoch, cut to the part within the second: a count ending in 7042
    // gives 42.
    const int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm local{};
    localtime_r(&t, &local);
    char buf[32];
    // Zero-padded to a fixed width: 9:05:07 and 42 ms gives "09:05:07:042 : ", 15 characters.
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d:%03d : ", local.tm_hour, local.tm_min,
                  local.tm_sec, ms);
    return buf;
}

void Debug::write(LogLevel level, bool with_prefix, const std::string& message) {
    // Stamped once, so that the sinks all get the same time for this line.
    LogLine line{level, with_prefix ? time_prefix() : std::string{}, message};
    // Copy: a sink may detach itself.
    auto sinks = state().sinks;
    // The copy also means that a sink removed by an earlier one still gets this line, and one
    // added meanwhile starts with the next.
    for (auto& [id, sink] : sinks) sink(line);
}

void Debug::Log(const std::string& m) {
    if (development()) write(LogLevel::info, true, m);
}
void Debug::LogWarning(const std::string& m) {
    if (development()) write(LogLevel::warning, true, m);
}
void Debug::LogError(const std::string& m) {
    if (development()) write(LogLevel::error, true, m);
}
void Debug::LogFormat(const std::string& m) {
    if (development()) write(LogLevel::info, false, m);
}
void Debug::LogException(const std::string& m) { write(LogLevel::exception, false, m); }
void Debug::LogNotice(const std::string& m) { write(LogLevel::notice, false, m); }

bool Debug::development() { return state().development; }
void Debug::set_development(bool on) { state().development = on; }

int Debug::add_sink(Sink sink) {
    // Ids count up and are not handed out again on removal, so removing an id twice does nothing
    // the second time.
    const int id = state().next_id++;
    state().sinks.emplace_back(id, std::move(sink));
    return id;
}

void Debug::remove_sink(int id) {
    auto& s = state().sinks;
    s.erase(std::remove_if(s.begin(), s.end(), [id](const auto& e) { return e.first == id; }),
            s.end());
}

// The sink holds this object's address, so a capture must end on the thread that made it: the
// destructor removes the id from its own thread's list.
LogCapture::LogCapture() : id_(Debug::add_sink([this](const LogLine& l) { lines_.push_back(l); })) {}
LogCapture::~LogCapture() { Debug::remove_sink(id_); }

std::vector<std::string> LogCapture::messages() const {
    std::vector<std::string> out;
    out.reserve(lines_.size());
    for (const auto& l : lines_) out.push_back(l.message);
    return out;
}

bool LogCapture::contains(const std::string& m) const { return count(m) > 0; }

size_t LogCapture::count(const std::string& m) const {
    return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(),
                                             [&](const LogLine& l) { return l.message == m; }));
}

}  // namespace engine
