// Scripted input: parsing with clear errors, and commands taking effect frame by frame.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/render/camera.hpp"
#include "engine/script/script_runner.hpp"
#include "engine/world.hpp"
#include "platform/headless/headless_runner.hpp"

using namespace engine;

namespace {
// Sets the time limit alone; the other limits keep their defaults.
HeadlessLimits seconds_limit(double s) {
    HeadlessLimits l;
    l.seconds = s;
    return l;
}
HeadlessLimits frames_limit(int64_t n) {
    HeadlessLimits l;
    l.frames = n;
    return l;
}
}  // namespace

TEST(Script, RefusesBadLinesNamingFileLineAndText) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"wait 1\njump 3\n", "s.txt:2: unknown command 'jump': jump 3"},
        {"# fine\n\nwait x\n", "s.txt:3: wait needs a number of seconds from 0 to 10000000: wait x"},
        {"pointer down 1\n", "s.txt:1: pointer needs down, move or up and two world coordinates: pointer down 1"},
        {"pointer drag 1 2\n", "s.txt:1: pointer needs down, move or up and two world coordinates: pointer drag 1 2"},
        {"key jump\n", "s.txt:1: key needs a key (escape, f11, space, enter, backspace, left, right, up, down, z, r, m, "
                       "s, h, l) and, to hold it, seconds: key jump"},
        {"key r -1\n", "s.txt:1: key needs a key (escape, f11, space, enter, backspace, left, right, up, down, z, r, m, "
                        "s, h, l) and, to hold it, seconds: key r -1"},
        {"quit now\n", "s.txt:1: quit takes no arguments: quit now"},
        // A wait longer than any run is refused, not wrapped into a negative frame count.
        {"wait 36000000\n", "s.txt:1: wait needs a number of seconds from 0 to 10000000: wait 36000000"},
        {"wait 1e30\n", "s.txt:1: wait needs a number of seconds from 0 to 10000000: wait 1e30"},
        {"wait nan\n", "s.txt:1: wait needs a number of seconds from 0 to 10000000: wait nan"},
        {"wait -inf\n", "s.txt:1: wait needs a number of seconds from 0 to 10000000: wait -inf"},
        // The refusal is one line whatever the script holds.
        {"jump\x1b[2J now\r\n", "s.txt:1: unknown command 'jump\\x1b[2J': jump\\x1b[2J now"},
        {"jump\x0bnow\n", "s.txt:1: unknown command 'jump': jump\\x0bnow"},  // a vertical tab parts words
    };
    for (const Case& c : cases) {
        ScriptRunner r;
        std::string error;
        // The second argument only names the script in messages; no file is opened here.
        EXPECT_FALSE(r.load_text(c.text, "s.txt", error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

TEST(Script, ALongLineIsCutInItsRefusal) {
    ScriptRunner r;
    std::string error;
    EXPECT_FALSE(r.load_text("jump " + std::string(500, 'x') + "\n", "s.txt", error));
    // The quoted line is cut at 120 characters: "jump " takes 5 of them, which leaves 115 of the
    // x's before the ellipsis.
    EXPECT_EQ(error, "s.txt:1: unknown command 'jump': jump " + std::string(115, 'x') + "…");
}

TEST(Script, AScriptThatIsNotAPlainFileIsRefusedAtOnce) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("quorlex-scripts-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "folder");
    // Opening a FIFO to read normally blocks until someone writes to it. Nobody does here, so the
    // file's kind has to be checked before such an open.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    // Reading this device never comes to an end. The kind reported must be that of the link's
    // target, not of the link.
    std::filesystem::create_symlink("/dev/zero", dir / "zero");
    // One byte over the limit of 1 MiB.
    std::ofstream(dir / "huge") << std::string(1024 * 1024 + 1, '#');
    const std::pair<const char*, const char*> cases[] = {
        {"folder", "not a regular file (a folder)"},
        {"fifo", "not a regular file (a FIFO)"},
        {"zero", "not a regular file (a character device)"},
        {"huge", "larger than 1 MiB"},
    };
    for (const auto& [name, reason] : cases) {
        ScriptRunner r;
        std::string error;
        EXPECT_FALSE(r.load_file((dir / name).string(), error)) << name;
        EXPECT_EQ(error, (dir / name).string() + ": cannot read the script: " + reason);
    }
    // The link is removed as a link; the device it points to is left alone.
    std::filesystem::remove_all(dir);
}

TEST(Script, CommandsDriveInputOneFrameAtATime) {
    World w;
    GameObject& cam = w.create_object("cam");
    // Pointer commands give world coordinates, and the runner needs a main camera to turn them
    // into a place on the screen.
    cam.set_tag("MainCamera");
    cam.add_component<Camera>();
    struct Probe : Component {
        std::vector<std::string> seen;
        // Notes each press and release with its frame number. These reads are true only in the
        // frame of the change, so a held key gives no further entries.
        void update() override {
            const auto& in = world().input();
            const auto f = std::to_string(world().time().frame_count());
            if (in.button_down(0)) seen.push_back(f + " down");
            if (in.button_up(0)) seen.push_back(f + " up");
            if (in.button_down(1)) seen.push_back(f + " right");
            if (in.key_down(Key::escape)) seen.push_back(f + " escape");
            if (in.key_down(Key::r)) seen.push_back(f + " r down");
            if (in.key_up(Key::r)) seen.push_back(f + " r up");
        }
    };
    auto& probe = w.create_object().add_component<Probe>();
    ScriptRunner r;
    std::string error;
    // The press takes frame 1 and the wait of 0.05 s frames 2 to 4, so the release falls in frame
    // 5. The right click and the escape key take two frames each, from 6 and from 8. The r key
    // goes down in frame 10 and, after 0.1 s or 6 frames, up in frame 16.
    ASSERT_TRUE(r.load_text("pointer down 1 -1  # press\nwait 0.05\npointer up 1 -1\nright-click\nkey escape\nkey r 0.1\n",
                            "s", error))
        << error;
    const RunEnd end = run_headless(w, &r, {});
    EXPECT_EQ(end, RunEnd::script_done);
    EXPECT_EQ(probe.seen, (std::vector<std::string>{"1 down", "5 up", "6 right", "8 escape", "10 r down", "16 r up"}))
        << "a key held for 0.1 s is down for six frames";
    // The pointer stays where the last pointer command put it. Turning its screen position back
    // into world coordinates must give the (1, -1) of the script.
    const Vec3 p = cam.get_component<Camera>()->screen_to_world({w.input().pointer_position().x,
                                                                 w.input().pointer_position().y, 0});
    EXPECT_NEAR(p.x, 1, 1e-3);
    EXPECT_NEAR(p.y, -1, 1e-3);
}

TEST(Script, PointerWithoutACameraFailsAtItsLine) {
    World w;
    ScriptRunner r;
    std::string error;
    ASSERT_TRUE(r.load_text("wait 0\npointer move 0 0\n", "s", error));
    EXPECT_EQ(run_headless(w, &r, {}), RunEnd::script_failed);
    EXPECT_EQ(r.error(), "s:2: no main camera to aim the pointer with: pointer move 0 0");
}

TEST(Script, QuitEndsTheRunAndLimitsStopIt) {
    World w;
    ScriptRunner r;
    std::string error;
    ASSERT_TRUE(r.load_text("wait 0.5\nquit\n", "s", error));
    // The limit of 10 s lies far beyond the script's 0.5 s, so the run must end through quit.
    EXPECT_EQ(run_headless(w, &r, seconds_limit(10.0)), RunEnd::quit);
    // The wait takes 30 frames and quit acts in the next one.
    EXPECT_EQ(w.time().frame_count(), 31);
    // A second world starts its own frame count at 0. It runs without a script, so only the frame
    // limit can end it.
    World v;
    EXPECT_EQ(run_headless(v, nullptr, frames_limit(25)), RunEnd::limit);
    EXPECT_EQ(v.time().frame_count(), 25);
}
