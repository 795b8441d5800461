// Scripted play for headless runs: one command per line, run in order, each taking
// one frame or more. Lines: `wait SECONDS`, `pointer down|move|up X Y` (world
// coordinates), `right-click`, `key NAME [SECONDS]` (press a key of engine/input.hpp, for
// one frame or held that long), `quit`; `#` starts a comment. The game
// adds its own commands with add_command.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class World;

// A running command. poll() is called before every frame until it reports done.
class ScriptStep {
public:
    enum class Status { running, done, failed };
    virtual ~ScriptStep() = default;
    virtual Status poll(World& world) = 0;
    // Why the step failed, when poll() said so.
    std::string error;
};

class ScriptRunner {
public:
    // Parses the arguments of a command; returns the step, or sets `error` and returns none.
    using Factory = std::function<std::unique_ptr<ScriptStep>(const std::vector<std::string>& args,
                                                              std::string& error)>;

    ScriptRunner();
    void add_command(const std::string& name, Factory factory);

    // Parses a whole script; on a bad line returns false with `error` naming the file,
    // the line number and the line.
    bool load_file(const std::string& path, std::string& error);
    bool load_text(const std::string& text, const std::string& source_name, std::string& error);
    // Lines that come from elsewhere (a level file's recorded solution), each with the
    // line number of its own file, so a failure names that line.
    bool load_lines(const std::vector<std::pair<int, std::string>>& lines, const std::string& source_name,
                    std::string& error);

    // Runs commands before a frame. Returns false once a command failed (see error()).
    bool before_frame(World& world);
    bool finished() const { return next_ >= lines_.size() && !current_; }
    const std::string& error() const { return error_; }

private:
    struct Line {
        int number;
        std::string text;
        std::vector<std::string> words;
    };
    std::unique_ptr<ScriptStep> make(const Line& line, std::string& why) const;

    std::vector<std::pair<std::string, Factory>> commands_;
    std::vector<Line> lines_;
    std::string source_;
    size_t next_ = 0;
    std::unique_ptr<ScriptStep> current_;
    const Line* current_line_ = nullptr;
    std::string error_;
};

// Helpers for command factories.
std::optional<float> parse_float(const std::string& s);
std::optional<int> parse_int(const std::string& s);

}  // namespace engine
