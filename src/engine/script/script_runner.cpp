/*
 * Turns script text into steps and plays them against the world, polling the current step before
 * each frame. Both load_file and load_text end in load_lines, which splits each line into words
 * and builds its step once as a trial, so a bad line is reported at load time. before_frame later
 * builds the step afresh from the stored line and polls it until it is done or has failed.
 * Commands are factories looked up by name, so a game has to register its own before loading a
 * script that uses them.
 */
#include "engine/script/script_runner.hpp"

#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/durable_file.hpp"
#include "engine/message_text.hpp"
#include "engine/render/camera.hpp"
#include "engine/world.hpp"

namespace engine {

// The whole string has to be consumed: for "1.5s" std::stof stops at used = 3 of 4, so there is no
// value. "inf" and "nan" do parse and are turned away by isfinite; text that is no number or
// overflows makes stof throw.
std::optional<float> parse_float(const std::string& s) {
    if (s.empty()) return std::nullopt;
    try {
        size_t used = 0;
        const float v = std::stof(s, &used);
        if (used != s.size() || !std::isfinite(v)) return std::nullopt;
        return v;
    } catch (...) {
        return std::nullopt;
    }
}

// Stricter than parse_float at the front: from_chars takes no leading space or plus sign, so " 5"
// and "+5" give nothing. Overflow comes back in ec, and "12x" leaves p short of the end.
std::optional<int> parse_int(const std::string& s) {
    int v = 0;
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || p != s.data() + s.size()) return std::nullopt;
    return v;
}

namespace {

// Waits a number of frames.
class WaitFrames : public ScriptStep {
public:
    explicit WaitFrames(int64_t frames) : left_(frames) {}
    // The count is tested before it drops: 2 gives running, running, done, so two frames pass. A
    // count of 0 is done at the first poll and uses no frame.
    Status poll(World&) override { return left_-- > 0 ? Status::running : Status::done; }

private:
    int64_t left_;
};

// Does something to the input, then lets one frame see it.
class InputStep : public ScriptStep {
public:
    explicit InputStep(std::function<bool(World&, std::string&)> act) : act_(std::move(act)) {}
    Status poll(World& w) override {
        // The second poll ends the step, so the action runs once and a frame passes between the
        // two polls.
        if (acted_) return Status::done;
        acted_ = true;
        return act_(w, error) ? Status::running : Status::failed;
    }

private:
    std::function<bool(World&, std::string&)> act_;
    bool acted_ = false;
};

// Presses and releases a button over two frames.
class ClickStep : public ScriptStep {
public:
    explicit ClickStep(int button) : button_(button) {}
    Status poll(World& w) override {
        // Press and release go out in separate polls that both report running, so a frame sees the
        // button down and the next one sees it up.
        switch (stage_++) {
            case 0: w.input().set_button(button_, true); return Status::running;
            case 1: w.input().set_button(button_, false); return Status::running;
            default: return Status::done;
        }
    }

private:
    int button_;
    int stage_ = 0;
};

// Presses a key, holds it for the given game time (at least one frame) and lets go.
class KeyStep : public ScriptStep {
public:
    KeyStep(Key key, double hold) : key_(key), hold_(hold) {}
    Status poll(World& w) override {
        // This is the scaled clock, so the hold stretches or shrinks with the time scale. A hold
        // of 0 releases at the poll after the press, which gives one frame. At 1/60 s per frame,
        // 0.05 releases at the third poll after the press; the 1e-6 keeps rounding from adding a
        // fourth.
        const double now = w.time().time_precise();
        switch (stage_) {
            case 0:
                w.input().set_key(key_, true);
                pressed_at_ = now;
                stage_ = 1;
                return Status::running;
            case 1:
                // Time is read before each frame: the press has lasted this long.
                if (now - pressed_at_ + 1e-6 < hold_) return Status::running;
                w.input().set_key(key_, false);
                stage_ = 2;
                return Status::running;
            default: return Status::done;
        }
    }

private:
    Key key_;
    double hold_;
    double pressed_at_ = 0;
    int stage_ = 0;
};

bool aim_pointer(World& w, float x, float y, std::string& error) {
    Camera* cam = w.main_camera();
    if (!cam) {
        error = "no main camera to aim the pointer with";
        return false;
    }
    // Projected when the step runs, not when it is parsed, so the world point is hit wherever the
    // camera is by then. Script points lie on the z = 0 plane.
    const Vec3 s = cam->world_to_screen({x, y, 0});
    w.input().set_pointer_position({s.x, s.y});
    return true;
}

}  // namespace

ScriptRunner::ScriptRunner() {
    add_command("wait", [](const std::vector<std::string>& a, std::string& err) -> std::unique_ptr<ScriptStep> {
        const auto s = a.size() == 1 ? parse_float(a[0]) : std::nullopt;
        if (!s || *s < 0 || *s > kLongestRunSeconds) {
            err = "wait needs a number of seconds from 0 to " + std::to_string(kLongestRunSeconds);
            return nullptr;
        }
        // Seconds become frames at 60 per second, rounded up, so 0.01 still waits one frame. The
        // 1e-4 absorbs float error: 0.1 as a float times 60 is slightly above 6, and a bare ceil
        // would make it 7. The range check above keeps the cast well inside int64_t.
        return std::make_unique<WaitFrames>(static_cast<int64_t>(std::ceil(double{*s} * 60.0 - 1e-4)));
    });
    add_command("pointer", [](const std::vector<std::string>& a, std::string& err) -> std::unique_ptr<ScriptStep> {
        // Checking the count first keeps a[1] and a[2] in range; the test of a[0] below is reached
        // only when both numbers parsed.
        const auto x = a.size() == 3 ? parse_float(a[1]) : std::nullopt;
        const auto y = a.size() == 3 ? parse_float(a[2]) : std::nullopt;
        if (!x || !y || (a[0] != "down" && a[0] != "move" && a[0] != "up")) {
            err = "pointer needs down, move or up and two world coordinates";
            return nullptr;
        }
        const std::string what = a[0];
        const float px = *x, py = *y;
        // Captures copies, because the argument vector is gone by the time the step is polled.
        return std::make_unique<InputStep>([what, px, py](World& w, std::string& e) {
            // The pointer moves before the button changes, so the press or release happens at the
            // new position.
            if (!aim_pointer(w, px, py, e)) return false;
            if (what == "down") w.input().set_button(0, true);
            if (what == "up") w.input().set_button(0, false);
            return true;
        });
    });
    add_command("right-click", [](const std::vector<std::string>& a, std::string& err) -> std::unique_ptr<ScriptStep> {
        if (!a.empty()) {
            err = "right-click takes no arguments";
            return nullptr;
        }
        return std::make_unique<ClickStep>(1);
    });
    add_command("key", [](const std::vector<std::string>& a, std::string& err) -> std::unique_ptr<ScriptStep> {
        const std::optional<Key> key = !a.empty() && a.size() <= 2 ? key_from_name(a[0]) : std::nullopt;
        // Without a second argument the hold is 0, the shortest press KeyStep makes.
        const auto hold = a.size() == 2 ? parse_float(a[1]) : std::optional<float>(0);
        if (!key || !hold || *hold < 0) {
            std::string names;
            // The list in the message comes from the enum itself, which needs Key values running
            // from 0 up to count without gaps.
            for (int k = 0; k < static_cast<int>(Key::count); ++k) {
                names += (names.empty() ? "" : ", ") + std::string(key_name(static_cast<Key>(k)));
            }
            err = "key needs a key (" + names + ") and, to hold it, seconds";
            return nullptr;
        }
        return std::make_unique<KeyStep>(*key, *hold);
    });
    add_command("quit", [](const std::vector<std::string>& a, std::string& err) -> std::unique_ptr<ScriptStep> {
        if (!a.empty()) {
            err = "quit takes no arguments";
            return nullptr;
        }
        // Reports running after asking to quit, so no later command starts in this frame.
        return std::make_unique<InputStep>([](World& w, std::string&) {
            w.app().quit();
            return true;
        });
    });
}

void ScriptRunner::add_command(const std::string& name, Factory factory) {
    // A name already present gets the new factory in place, so a game can replace a built-in
    // command.
    for (auto& c : commands_) {
        if (c.first == name) {
            c.second = std::move(factory);
            return;
        }
    }
    commands_.emplace_back(name, std::move(factory));
}

// Needs at least one word in the line, which load_lines ensures by skipping blank and comment-only
// lines.
std::unique_ptr<ScriptStep> ScriptRunner::make(const Line& line, std::string& why) const {
    for (const auto& [name, factory] : commands_) {
        if (name != line.words[0]) continue;
        std::vector<std::string> args(line.words.begin() + 1, line.words.end());
        auto step = factory(args, why);
        return step;
    }
    why = "unknown command " + engine::quoted(line.words[0]);
    return nullptr;
}

bool ScriptRunner::load_file(const std::string& path, std::string& error) {
    std::string text;
    try {
        text = read_text_file(path);
    } catch (const FileError& e) {
        error = path + ": cannot read the script: " + e.reason();
        return false;
    }
    return load_text(text, path, error);
}

bool ScriptRunner::load_text(const std::string& text, const std::string& source_name, std::string& error) {
    std::vector<std::pair<int, std::string>> lines;
    std::istringstream in(text);
    std::string raw;
    // Counts blank lines too, so numbers in errors match the file, starting at 1.
    int number = 0;
    while (std::getline(in, raw)) lines.emplace_back(++number, raw);
    return load_lines(lines, source_name, error);
}

bool ScriptRunner::load_lines(const std::vector<std::pair<int, std::string>>& lines, const std::string& source_name,
                              std::string& error) {
    source_ = source_name;
    lines_.clear();
    next_ = 0;
    for (const auto& [number, text] : lines) {
        std::string raw = text;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        // A '#' cuts the line even inside a word: "wait 1#x" runs as "wait 1". The uncut text is
        // kept for error messages.
        std::string body = raw.substr(0, raw.find('#'));
        std::istringstream words(body);
        Line line{number, raw, {}};
        for (std::string w; words >> w;) line.words.push_back(w);
        if (line.words.empty()) continue;
        std::string why;
        // The trial step is dropped at once and the factory is called again at play time, so a
        // factory should only parse and leave its effects to poll.
        if (!make(line, why)) {  // validate every line before anything runs
            error = source_ + ":" + std::to_string(number) + ": " + why + ": " + one_line(raw, 120);
            return false;
        }
        lines_.push_back(std::move(line));
    }
    return true;
}

// Loops until a step needs a frame, so several short commands can finish in one call. True also
// covers a script that has ended; finished() tells the difference.
bool ScriptRunner::before_frame(World& world) {
    while (true) {
        if (!current_) {
            if (next_ >= lines_.size()) return true;
            // Points into lines_, which must stay unchanged while the step runs.
            current_line_ = &lines_[next_++];
            std::string why;
            // The result is used without a check: this line already gave a step at load time, so a
            // factory has to answer equal arguments the same way each time.
            current_ = make(*current_line_, why);
        }
        const ScriptStep::Status s = current_->poll(world);
        if (s == ScriptStep::Status::running) return true;
        if (s == ScriptStep::Status::failed) {
            error_ = source_ + ":" + std::to_string(current_line_->number) + ": " + current_->error + ": " +
                     one_line(current_line_->text, 120);
            current_.reset();
            return false;
        }
        current_.reset();  // done: the next command starts in this same frame
    }
}

}  // namespace engine
