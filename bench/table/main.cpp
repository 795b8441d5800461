// `make bench`: every figure of bench/README.md, measured in one run and printed as one
// table. Window figures need an X display (the Makefile runs this under xvfb-run).
//
//   quorlex_bench [--quick] [--only PART] [--save FILE] [--before FILE]
//     --quick        fewer repetitions (a first look, not figures to keep)
//     --only PART    one part of the table: start, window frame, off-screen frame,
//                    sessions, replay, memory, steps or sizes
//     --save FILE    also writes the figures as key=value lines
//     --before FILE  adds a column with the figures of an earlier --save, and their ratio
//
// Children it runs itself: `quorlex_bench session DIR` (a play session, longest frames)
// and `quorlex_bench replay` (every level's solution), each in a fresh process.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "benchmark_csv.hpp"
#include "child_process.hpp"
#include "key_values.hpp"
#include "play_session.hpp"
#include "replay_all.hpp"
#include "synth/clip_library.hpp"

namespace fs = std::filesystem;
using bench::ChildOptions;
using bench::ChildRun;
using bench::KeyValues;
using bench::run_child;

namespace {

// The paths are fixed when the program is built, through macros, so the benchmark measures the
// binaries of its own build and not whatever is installed.
const std::string kGame = QUORLEX_GAME;
const std::string kFloor = QUORLEX_FLOOR;
const std::string kBenchDir = QUORLEX_BENCH_DIR;
// Goes to the game as the --scene argument and into the wording of several rows. The off-screen
// benchmarks carry their own level in their names, so changing this constant alone would relabel
// those rows without changing what they measure.
const std::string kBusiestLevel = "LVLwinter11";

// Takes a copy, so sorting leaves the caller's samples in their order. An even count averages the
// two middle values: {4, 1, 3, 2} sorts to 1, 2, 3, 4 and gives (2 + 3) / 2 = 2.5. No samples give
// NaN, which the table prints as a dash and save() leaves out.
double median(std::vector<double> v) {
    if (v.empty()) return NAN;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// A folder of its own under the temporary folder, removed with it.
struct TempDir {
    fs::path path;
    TempDir() {
        // mkdtemp writes the unique name over the six X's in place, so it needs a writable string
        // and not a literal.
        std::string t = (fs::temp_directory_path() / "quorlex-bench-XXXXXX").string();
        path = mkdtemp(t.data());
    }
    ~TempDir() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string str() const { return path.string(); }
};

// Accepts a single file as well as a folder, so the stripped binaries and the content folders go
// through the same call. A path that does not exist counts as 0 bytes, and an error during the
// walk ends it with the sum so far.
uint64_t folder_bytes(const fs::path& p) {
    uint64_t n = 0;
    std::error_code ec;
    if (fs::is_regular_file(p, ec)) return fs::file_size(p, ec);
    for (auto it = fs::recursive_directory_iterator(p, ec); !ec && it != fs::recursive_directory_iterator(); ++it)
        if (it->is_regular_file(ec)) n += it->file_size(ec);
    return n;
}

// Linux keeps this link to the running executable, so the child processes are this same binary
// whatever the working directory or the way it was called.
std::string self_path() { return fs::read_symlink("/proc/self/exe").string(); }

// ---- the table ---------------------------------------------------------------------

struct Row {
    std::string key;      // for --save and --before
    std::string title;
    // NaN stands for a figure that could not be taken. It is kept apart from 0, which would look
    // like a measurement.
    double value = NAN;
    std::string unit;     // "ms", "MB", "x", ...
    std::string against;  // what it is read against, in words
    std::string goal;     // the goal, in words
    int met = -1;         // 1 met, 0 missed, -1 no goal
    bool lower_is_better = true;
};

// Collects the rows in the order the measurements add them, which is also the order they are
// printed in. The measurements decide whether a goal is met; the table only shows their verdict.
class Table {
public:
    // Must be filled before the measurements run, since the off-screen frame's goal is judged
    // against it. Without entries the two comparison columns are not printed.
    KeyValues before;
    std::vector<Row> rows;
    std::vector<std::string> notes;

    // The reference points into the vector and may dangle after the next add(), so callers finish
    // setting against, goal and met before they add another row.
    Row& add(const std::string& key, const std::string& title, double value, const std::string& unit) {
        Row r;
        r.key = key;
        r.title = title;
        r.value = value;
        r.unit = unit;
        rows.push_back(r);
        return rows.back();
    }

    // Fewer decimals as the value grows: 0.1234 ms prints as "0.123 ms", 12.5 as "12.50 ms" and
    // 123.46 as "123.5 ms". Two units are not suffixes in the usual way: "x" puts the sign in
    // front, as in "×1.20", and "rt" spells out a multiple of real time.
    static std::string number(double v, const std::string& unit) {
        if (std::isnan(v)) return "—";
        char buf[64];
        const double a = std::fabs(v);
        const char* fmt = a >= 1000 ? "%.0f" : a >= 100 ? "%.1f" : a >= 10 ? "%.2f" : a >= 1 ? "%.2f" : "%.3f";
        std::snprintf(buf, sizeof buf, fmt, v);
        std::string s = buf;
        if (unit == "x") return "×" + s;
        if (unit == "rt") return s + "× real time";
        return unit.empty() ? s : s + " " + unit;
    }

    void print(std::ostream& out) const {
        const bool compare = !before.text.empty();
        // Each column is at least as wide as the six letters of its longest possible heading,
        // "figure" or "before"; the loop then widens it to its longest cell.
        size_t w0 = 6, w1 = 6, w2 = 6;
        for (const Row& r : rows) {
            w0 = std::max(w0, width(r.title));
            w1 = std::max(w1, width(number(r.value, r.unit)));
            if (compare) w2 = std::max(w2, width(before_text(r)));
        }
        // Pads by displayed characters, not bytes. The comparison comes before the subtraction
        // because both sizes are unsigned and a text wider than its column would otherwise wrap to
        // a huge count.
        auto pad = [](const std::string& s, size_t w) { return s + std::string(w > width(s) ? w - width(s) : 0, ' '); };
        out << pad("figure", w0) << "  " << pad("now", w1) << "  ";
        if (compare) out << pad("before", w2) << "  " << pad("now/before", 10) << "  ";
        out << "against / goal\n";
        // The 4 is the two gaps after the first two columns. The 14 is the gap, the ten characters
        // of the ratio column and its gap, and 30 is a rule over the free-form last column.
        out << std::string(w0 + w1 + 4 + (compare ? w2 + 14 : 0) + 30, '-') << "\n";
        for (const Row& r : rows) {
            out << pad(r.title, w0) << "  " << pad(number(r.value, r.unit), w1) << "  ";
            if (compare) {
                std::string ratio;
                // The ratio stays blank for a figure the earlier run did not have, for an earlier
                // value of 0, which cannot be divided by, and for one not measured now. Otherwise
                // 6 ms now against 8 ms before prints 0.75.
                if (before.has(r.key) && before.number(r.key) != 0 && !std::isnan(r.value)) {
                    char buf[32];
                    std::snprintf(buf, sizeof buf, "%.2f", r.value / before.number(r.key));
                    ratio = buf;
                }
                out << pad(before_text(r), w2) << "  " << pad(ratio, 10) << "  ";
            }
            std::string tail = r.against;
            // The separator is added only when there is text before it, so a row with a goal alone
            // does not start with a semicolon.
            if (!r.goal.empty()) tail += (tail.empty() ? "" : "; ") + std::string("goal ") + r.goal;
            if (r.met == 1) tail += "  [met]";
            if (r.met == 0) tail += "  [MISSED]";
            out << tail << "\n";
        }
        for (const std::string& n : notes) out << "note: " << n << "\n";
    }

    // Figures that are NaN are not written, so a later --before finds no key for them and shows a
    // dash. The values are stored unrounded and without units; the keys therefore have to keep
    // their unit from one run to the next for the ratio to mean anything.
    void save(const std::string& file) const {
        KeyValues kv;
        for (const Row& r : rows)
            if (!std::isnan(r.value)) kv.set(r.key, r.value);
        std::ofstream(file) << kv.write();
    }

private:
    // Display width: the table has a few multi-byte characters.
    static size_t width(const std::string& s) {
        size_t n = 0;
        // In UTF-8 every byte after the first of a character has the form 10xxxxxx. Skipping those
        // counts characters: the dash is three bytes and counts as 1, "×" is two bytes and also
        // counts as 1.
        for (unsigned char c : s) n += (c & 0xC0) != 0x80;
        return n;
    }
    std::string before_text(const Row& r) const {
        // Formats the old value with the current row's unit, since the saved lines hold bare
        // numbers.
        return before.has(r.key) ? number(before.number(r.key), r.unit) : "—";
    }
};

// ---- measurements ------------------------------------------------------------------

struct Settings {
    // main() fills this struct by position for --quick, so the order of the fields matters there.
    int repeats = 11;      // start runs of each kind
    int bench_repeats = 5; // Google Benchmark repetitions
    int sessions = 3;      // play sessions, cold and warm each
};

std::vector<std::string> game(std::vector<std::string> args) {
    args.insert(args.begin(), kGame);
    return args;
}

// Measures the two short headless starts, then, with a display, the window starts beside the floor
// program. The two peak values are outputs for measure_memory; without a display they are left as
// the caller set them, at NaN.
void measure_start(Table& t, const Settings& s, bool window, double& floor_peak_mb, double& textured_peak_mb) {
    TempDir warm;
    // An unmeasured run first, so the timed headless runs find the data folder already filled and
    // the first sample is not a cold one.
    run_child(game({"--headless", "--frames", "1", "--data-dir", warm.str()}));
    std::vector<double> version, headless;
    for (int i = 0; i < s.repeats; ++i) {
        // Both kinds run in each pass and not one after the other in blocks, so a change in the
        // machine's load during the measurement touches both medians alike.
        version.push_back(run_child(game({"--version"})).wall_ms);
        headless.push_back(run_child(game({"--headless", "--frames", "1", "--data-dir", warm.str()})).wall_ms);
    }
    t.add("start.version_ms", "start: --version, to exit", median(version), "ms");
    t.add("start.headless_ms", "start: --headless --frames 1, to exit", median(headless), "ms");
    if (!window) return;

    ChildOptions watch;
    watch.watch_first_frame = true;
    run_child(game({"--frames", "1", "--data-dir", warm.str()}), watch);  // the window's own caches
    std::vector<double> floor, textured, warm_ms, cold_ms, floor_peak, textured_peak;
    int missed = 0;
    // One pass runs the floor program, its textured variant, a warm window and a cold window, for
    // the same reason: the ratios below compare runs made close together.
    for (int i = 0; i < s.repeats; ++i) {
        const ChildRun f = run_child({kFloor}, watch);
        const ChildRun q = run_child({kFloor, "--textured"}, watch);
        if (q.first_frame_ms) textured.push_back(*q.first_frame_ms);
        textured_peak.push_back(q.peak_mb);
        const ChildRun w = run_child(game({"--frames", "1", "--data-dir", warm.str()}), watch);
        // Made anew in each pass and removed at its end, so every cold start begins with an empty
        // data folder.
        TempDir fresh;
        const ChildRun c = run_child(game({"--frames", "1", "--data-dir", fresh.str()}), watch);
        // Counts the runs that did not start or gave no first-frame time, up to four a pass. Their
        // missing times are skipped and not entered as 0, which would pull the medians down.
        for (const ChildRun* r : {&f, &q, &w, &c}) missed += !r->ran || !r->first_frame_ms;
        if (f.first_frame_ms) floor.push_back(*f.first_frame_ms);
        if (w.first_frame_ms) warm_ms.push_back(*w.first_frame_ms);
        if (c.first_frame_ms) cold_ms.push_back(*c.first_frame_ms);
        floor_peak.push_back(f.peak_mb);
    }
    // Handed back so the memory part can reuse these peaks instead of running the floor program
    // again.
    floor_peak_mb = median(floor_peak);
    textured_peak_mb = median(textured_peak);
    const double fl = median(floor);
    char against[96];
    std::snprintf(against, sizeof against, "the floor program: %.1f ms", fl);
    t.add("start.floor_ms", "start: floor program, first presented frame", fl, "ms");
    t.add("start.floor_textured_ms", "start: floor program with one textured quad", median(textured), "ms").against =
        "what the GL driver adds for a first picture (" + Table::number(median(textured) / fl, "x") + " the floor)";
    // Both window rows are judged against the same floor median. With a floor of 50 ms the limit
    // is 60 ms, so 58 ms reads "×1.16" and is met.
    for (auto [key, title, v] : {std::tuple{"start.window_ms", "start: window, first presented frame", median(warm_ms)},
                                 std::tuple{"start.window_first_run_ms", "start: window, first presented frame, first run",
                                            median(cold_ms)}}) {
        Row& r = t.add(key, title, v, "ms");
        r.against = std::string(against) + " (" + Table::number(v / fl, "x") + ")";
        r.goal = "≤ 1.2× the floor";
        r.met = v <= 1.2 * fl;
    }
    if (missed) t.notes.push_back(std::to_string(missed) + " start runs failed or showed no frame and were left out");
}

// Gets the cost of one frame from whole-process times. A short and a long run share the same
// start-up and exit, so subtracting one median from the other leaves only the extra 300 frames. If
// 60 frames take 1500 ms and 360 take 6500 ms, a frame is 5000 / 300 = 16.67 ms.
void measure_window_frame(Table& t, const Settings& s) {
    TempDir warm;
    // Fills the caches before timing; otherwise the first short run alone would pay for them and
    // the difference would come out too small.
    run_child(game({"--frames", "1", "--data-dir", warm.str()}));
    const int short_run = 60, long_run = 360;
    std::vector<double> wall[2], cpu[2];
    // These runs are long, so a third of the start repeats is enough, but at least three: the
    // usual 11 and the 3 of --quick both give 3.
    const int runs = std::max(3, s.repeats / 3);
    for (int i = 0; i < runs; ++i) {
        for (int k = 0; k < 2; ++k) {
            const int frames = k ? long_run : short_run;
            const ChildRun r = run_child(
                game({"--scene", kBusiestLevel, "--frames", std::to_string(frames), "--data-dir", warm.str()}));
            wall[k].push_back(r.wall_ms);
            cpu[k].push_back(r.cpu_ms);
        }
    }
    // The divisor is the number of extra frames, 300, and not the length of the long run.
    const double n = long_run - short_run;
    const std::string against = "window 1280×720, " + kBusiestLevel + " from its start, frames " +
                                std::to_string(short_run) + " to " + std::to_string(long_run);
    t.add("frame.window_wall_ms", "frame: window, interval (paced to the display)", (median(wall[1]) - median(wall[0])) / n,
          "ms")
        .against = against;
    t.add("frame.window_cpu_ms", "frame: window, CPU of every thread", (median(cpu[1]) - median(cpu[0])) / n, "ms")
        .against = against;
}

// Runs a separate Google Benchmark program and picks its results by name. A benchmark missing from
// the results adds no row at all, unlike a failed measurement elsewhere, which shows a dash.
void measure_offscreen_frame(Table& t, const Settings& s) {
    std::string error;
    const auto r = bench::run_benchmarks(kBenchDir + "/bench_level_frame", ".", s.bench_repeats, error);
    // Returns a pointer into r, or null for an unknown name. The names must match in full,
    // including suffixes such as /real_time, so renaming a benchmark or changing its timing mode
    // means changing the string here too.
    const auto get = [&](const std::string& name) -> const bench::BenchmarkResult* {
        auto it = r.find(name);
        return it == r.end() ? nullptr : &it->second;
    };
    const std::string level = kBusiestLevel + " mid-play, off-screen 1280×720";
    if (const auto* b = get("BM_StepAndDrawBusiestLevelMidPlay1280x720/process_time/real_time")) {
        Row& w = t.add("frame.offscreen_wall_ms", "frame: off-screen, step and draw, wall", b->real_ms, "ms");
        w.against = b->label;
        w.goal = "≤ 0.6× before";
        // The goal is relative to an earlier run, so without its figure met stays at -1 and the
        // row states the goal with no verdict. With 10 ms before, up to 6 ms now is met.
        if (t.before.has(w.key)) w.met = w.value <= 0.6 * t.before.number(w.key);
        t.add("frame.offscreen_cpu_ms", "frame: off-screen, step and draw, CPU of every thread", b->cpu_ms, "ms")
            .against = b->label;
    }
    if (const auto* b = get("BM_DrawBusiestLevelMidPlay1280x720/real_time")) {
        t.add("frame.offscreen_draw_wall_ms", "frame: off-screen, draw only, wall", b->real_ms, "ms").against = level;
        t.add("frame.offscreen_draw_thread_ms", "frame: off-screen, draw only, game-thread CPU", b->cpu_ms, "ms")
            .against = level;
    }
    if (const auto* b = get("BM_StepBusiestLevelMidPlay")) {
        // The result is in milliseconds, and the row is in microseconds.
        t.add("frame.headless_step_us", "frame: headless step, CPU", b->cpu_ms * 1000, "µs").against = kBusiestLevel + " mid-play";
    }
    if (!error.empty()) t.notes.push_back("bench_level_frame: " + error);
}

// Plays each session in a process of its own and reads its figures from the lines it prints. Each
// figure is already the longest frame of one session; the table shows the median of those over the
// sessions.
void measure_sessions(Table& t, const Settings& s) {
    // Indexed by warm (0 for a first run, 1 for a later one) and then by part, in the order of the
    // names and keys below.
    std::vector<double> parts[2][4];
    std::string error;
    for (int i = 0; i < s.sessions; ++i) {
        TempDir dir;
        // Both sessions use the same folder, and the order matters: the first finds it empty, and
        // the second finds what the first left there.
        for (int warm = 0; warm < 2; ++warm) {
            const ChildRun r = run_child({self_path(), "session", dir.str()}, ChildOptions{false, 600});
            const bench::SessionFigures f = bench::session_from_lines(r.out);
            // A session that stops early still exits normally and says so in its error line, so
            // both the process and that line are checked. A failed session adds no samples, and of
            // several errors the last is reported.
            if (!r.ran || !f.error.empty()) {
                error = f.error.empty() ? r.err.substr(0, 300) : f.error;
                continue;
            }
            parts[warm][0].push_back(f.level_start_ms);
            parts[warm][1].push_back(f.music_start_ms);
            parts[warm][2].push_back(f.win_ms);
            parts[warm][3].push_back(f.other_ms);
        }
    }
    const char* names[4] = {"level start", "music start", "win", "any other frame"};
    const char* keys[4] = {"level_start", "music_start", "win", "other"};
    // Counts down so the rows of later runs come before those of first runs.
    for (int warm = 1; warm >= 0; --warm) {
        for (int p = 0; p < 4; ++p) {
            Row& r = t.add(std::string("longest.") + keys[p] + (warm ? "_ms" : "_first_run_ms"),
                           std::string("longest frame: ") + names[p] + (warm ? "" : ", first run"), median(parts[warm][p]),
                           "ms");
            r.against = "game-thread CPU, median of " + std::to_string(parts[warm][p].size()) + " sessions";
            // Only the three named parts have a goal; "any other frame" is shown for information.
            if (p < 3) {
                r.goal = "≤ 4 ms";
                r.met = r.value <= 4;
            }
        }
    }
    if (!error.empty()) t.notes.push_back("session: " + error);
}

// Replays every level in a fresh child process and turns its totals into a multiple of real time.
void measure_replay(Table& t) {
    const ChildRun r = run_child({self_path(), "replay"}, ChildOptions{false, 1200});
    const bench::ReplayFigures f = bench::replay_from_lines(r.out);
    // Game time is 60 frames a second, so 360,000 frames are 6,000 s, and replaying them in 5 s
    // gives ×1200. A wall time that is not above 0 means the child gave no usable total, and the
    // speed becomes NaN instead of a division by zero.
    const double speed = f.wall_s > 0 ? f.frames / 60.0 / f.wall_s : NAN;
    Row& row = t.add("replay.speed", "replay: every level's solution, one process", speed, "rt");
    char buf[160];
    std::snprintf(buf, sizeof buf, "%.0f levels, %.0f s of game time in %.2f s", f.levels, f.frames / 60, f.wall_s);
    row.against = buf;
    row.goal = "≥ 1000×";
    row.met = speed >= 1000;
    row.lower_is_better = false;
    t.add("replay.cpu_us_per_frame", "replay: game-thread CPU per frame", f.cpu_us_per_frame, "µs").against =
        "setup and teardown of each level's world included";
    if (!f.error.empty() || !r.ran) t.notes.push_back("replay: " + (f.error.empty() ? r.err.substr(0, 300) : f.error));
}

// Compares peak memory of the game with that of the floor program, over the same number of seconds
// for each game run. The floor peaks normally come from measure_start; with --only memory they
// arrive as NaN and are measured here.
void measure_memory(Table& t, bool window, double floor_peak_mb, double textured_peak_mb) {
    const std::string seconds = "8";
    {
        TempDir fresh;
        const ChildRun h = run_child(game({"--headless", "--seconds", seconds, "--data-dir", fresh.str()}));
        t.add("memory.headless_mb", "memory: peak, headless", h.peak_mb, "MB").against =
            "the first " + seconds + " s of a first run";
    }
    if (!window) return;
    if (std::isnan(floor_peak_mb) || std::isnan(textured_peak_mb)) {  // the start was not measured
        std::vector<double> plain, textured;
        for (int i = 0; i < 3; ++i) {
            plain.push_back(run_child({kFloor}).peak_mb);
            textured.push_back(run_child({kFloor, "--textured"}).peak_mb);
        }
        floor_peak_mb = median(plain);
        textured_peak_mb = median(textured);
    }
    std::vector<double> first, later;
    TempDir warm;
    run_child(game({"--seconds", seconds, "--data-dir", warm.str()}));  // a first run fills its caches
    // Each pass takes one run in a new folder and one in the warmed folder.
    for (int i = 0; i < 2; ++i) {
        TempDir fresh;
        first.push_back(run_child(game({"--seconds", seconds, "--data-dir", fresh.str()})).peak_mb);
        later.push_back(run_child(game({"--seconds", seconds, "--data-dir", warm.str()})).peak_mb);
    }
    t.add("memory.floor_mb", "memory: peak, floor program", floor_peak_mb, "MB");
    t.add("memory.floor_textured_mb", "memory: peak, floor program with one textured quad", textured_peak_mb, "MB");
    char against[96];
    std::snprintf(against, sizeof against, "the floor program: %.1f MB", floor_peak_mb);
    // Takes the higher of the two runs and not a median, because the goal is a limit that a single
    // run should not exceed. With a floor of 60 MB the limit is 90 MB.
    for (auto [key, title, v] :
         {std::tuple{"memory.window_mb", "memory: peak, window", *std::max_element(later.begin(), later.end())},
          std::tuple{"memory.window_first_run_mb", "memory: peak, window, first run",
                     *std::max_element(first.begin(), first.end())}}) {
        Row& r = t.add(key, title, v, "MB");
        r.against = std::string(against) + ", the first " + seconds + " s";
        r.goal = "≤ the floor + 30 MB";
        r.met = v <= floor_peak_mb + 30;
    }
    // What a first run leaves in its caches after those seconds.
    TempDir fresh;
    // A run of its own, because the folders of the measured first runs are removed at the end of
    // their pass. This one lives until its cache has been added up.
    run_child(game({"--seconds", seconds, "--data-dir", fresh.str()}));
    // Sizes in the table are decimal: 1 MB is 1,000,000 bytes.
    t.add("size.cache_first_run_mb", "size: caches after the first " + seconds + " s of a first run",
          folder_bytes(fresh.path / "cache") / 1e6, "MB");
}

// Checks how a frame's cost grows with the number of objects, from the two sizes picked out of one
// benchmark's results by the number in their names.
void measure_steps(Table& t, const Settings& s) {
    std::string error;
    const auto r = bench::run_benchmarks(kBenchDir + "/bench_frame", "BM_FrameWithObjectsInAScene", s.bench_repeats, error);
    double small = NAN, large = NAN;
    for (const auto& [name, b] : r) {
        if (name.find("/4096") != std::string::npos) small = b.cpu_ms * 1000;
        if (name.find("/16384") != std::string::npos) large = b.cpu_ms * 1000;
    }
    t.add("step.4096_us", "step: 4,096 objects", small, "µs").against = "a scene with a camera, a canvas and sprites";
    Row& r16 = t.add("step.16384_us", "step: 16,384 objects", large, "µs");
    // Four times the objects should cost four times as much, so the quotient is divided by 4: 400
    // µs and 1,600 µs give ×1.00, while 2,000 µs would give ×1.25. The goal has no set limit, so
    // no verdict is given.
    r16.against = "per object " + Table::number(large / small / 4, "x") + " the 4,096 figure";
    r16.goal = "linear growth";
    if (!error.empty()) t.notes.push_back("bench_frame: " + error);
}

// Binaries are stripped into a temporary folder, so debug symbols do not count and the built files
// stay as they are.
void measure_sizes(Table& t) {
    TempDir dir;
    const fs::path stripped = dir.path / "quorlex";
    run_child({"/usr/bin/strip", "--strip-all", "-o", stripped.string(), kGame});
    t.add("size.binary_mb", "size: quorlex, stripped", folder_bytes(stripped) / 1e6, "MB");
    // The window and drawing backends, and the sound backends, loaded from beside it when a
    // run needs them.
    const std::pair<const char*, const char*> modules[] = {{"size.module_mb", "libquorlex_desktop.so"},
                                                           {"size.sound_module_mb", "libquorlex_sound.so"}};
    for (const auto& [key, file] : modules) {
        const fs::path module = fs::path(kGame).parent_path() / file;
        // A build without this library simply has no row for it.
        if (!fs::exists(module)) continue;
        const fs::path stripped_module = dir.path / file;
        run_child({"/usr/bin/strip", "--strip-all", "-o", stripped_module.string(), module.string()});
        t.add(key, std::string("size: ") + file + ", stripped", folder_bytes(stripped_module) / 1e6, "MB");
    }
    const fs::path content = QUORLEX_CONTENT_DIR;
    t.add("size.content_mb", "size: content, every file", folder_bytes(content) / 1e6, "MB");
    t.add("size.art_kb", "size: content/art", folder_bytes(content / "art") / 1e3, "kB");
    t.add("size.levels_kb", "size: content/levels", folder_bytes(content / "levels") / 1e3, "kB");
    t.add("size.sound_kb", "size: content/sounds and content/music",
          (folder_bytes(content / "sounds") + folder_bytes(content / "music")) / 1e3, "kB");
    const fs::path cache = dir.path / "audio";
    // Called for what it leaves in the folder, not for its result: the folder starts empty, so its
    // size afterwards is that of the clips alone.
    for (const synth::ClipSource& c : synth::read_clip_library(content).clips) c.samples(cache, synth::kSampleRate);
    t.add("size.audio_cache_mb", "size: audio cache, every clip", folder_bytes(cache) / 1e6, "MB");
}

// Builds the heading that says when and on what the figures were taken, since they can be compared
// only between similar machines under similar load.
std::string machine() {
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line, model = "unknown CPU";
    while (std::getline(cpuinfo, line)) {
        if (line.rfind("model name", 0) == 0) {
            // The line reads "model name", a tab, a colon, a space and the name; the 2 skips the
            // colon and the space. The entry is repeated for each core, so the first is enough.
            model = line.substr(line.find(':') + 2);
            break;
        }
    }
    std::ifstream loadavg("/proc/loadavg");
    double load = 0;
    // The first number in the file is the load average over the last minute.
    loadavg >> load;
    char when[64];
    const std::time_t now = std::time(nullptr);
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M", std::localtime(&now));
    char buf[256];
    std::snprintf(buf, sizeof buf, "%s, %s, %ld cores, load %.1f at the start", when, model.c_str(),
                  sysconf(_SC_NPROCESSORS_ONLN), load);
    return buf;
}

// Returns the whole file as one string, or an empty string if it cannot be opened.
std::string read_file(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

int main(int argc, char** argv) {
    // Every figure is taken on software GL, and every sound goes to OpenAL's silent device:
    // the same on every machine, with or without a GPU or a sound card.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    // Set before the child modes below are looked at, because a session opens GL and the sound
    // device in this same process.
    setenv("ALSOFT_DRIVERS", "null", 1);
    const std::vector<std::string> args(argv + 1, argv + argc);
    // The child modes print nothing but key=value lines on standard output, because the parent
    // parses that output. An error travels as one of those lines, and the exit code stays 0.
    if (args.size() == 2 && args[0] == "session") {
        std::cout << bench::to_lines(bench::play_session(args[1]));
        return 0;
    }
    if (args.size() == 1 && args[0] == "replay") {
        std::cout << bench::to_lines(bench::replay_all_levels());
        return 0;
    }
    Settings settings;
    Table table;
    std::string save, only;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--quick") {
            // In field order: 3 start runs, 2 benchmark repetitions and 1 session folder, which
            // still gives one cold and one warm session.
            settings = {3, 2, 1};
        } else if (args[i] == "--only" && i + 1 < args.size()) {
            // The ++i takes the value so the loop does not read it as an option. An option given
            // last, without its value, fails the check on i + 1 and ends at the usage message.
            only = args[++i];
        } else if (args[i] == "--save" && i + 1 < args.size()) {
            save = args[++i];
        } else if (args[i] == "--before" && i + 1 < args.size()) {
            table.before = KeyValues::read(read_file(args[++i]));
        } else {
            std::cerr << "usage: quorlex_bench [--quick] [--only PART] [--save FILE] [--before FILE]\n";
            return 2;
        }
    }
    // Read before any measurement, so the load in the heading is the machine's own and not that of
    // the benchmark.
    const std::string heading = machine();
    std::string why;
    // Without a display only the window figures are dropped, with a note; the other parts still
    // run.
    const bool window = bench::can_watch_first_frame(why);
    if (!window) table.notes.push_back("no window figures: " + why + " (run under xvfb-run)");

    double floor_peak_mb = NAN, textured_peak_mb = NAN;
    // Runs in this order. The start comes before the memory because the lambdas hold the two peak
    // variables by reference, and the first passes its floor peaks to the second through them.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"start", [&] { measure_start(table, settings, window, floor_peak_mb, textured_peak_mb); }},
        {"window frame", [&] { if (window) measure_window_frame(table, settings); }},
        {"off-screen frame", [&] { measure_offscreen_frame(table, settings); }},
        {"sessions", [&] { measure_sessions(table, settings); }},
        {"replay", [&] { measure_replay(table); }},
        {"memory", [&] { measure_memory(table, window, floor_peak_mb, textured_peak_mb); }},
        {"steps", [&] { measure_steps(table, settings); }},
        {"sizes", [&] { measure_sizes(table); }},
    };
    for (const auto& [name, step] : steps) {
        if (!only.empty() && only != name) continue;
        // Progress goes to standard error, so standard output holds only the heading and the table
        // and can be redirected to a file.
        std::cerr << "quorlex_bench: " << name << "...\n";
        step();
    }
    std::cout << "Quorlex benchmarks: " << heading << "\n\n";
    table.print(std::cout);
    if (!save.empty()) table.save(save);
    return 0;
}
