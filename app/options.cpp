/*
 * Turns the words of a command line into one Options value, or into an error message and no value
 * at all. A single pass reads the words from left to right, and an option that needs a value also
 * consumes the word after it. Numbers are range-checked as they are read, while rules between
 * options wait until the pass is over, so the order of the options does not matter to them. Files,
 * scenes and folders are not looked up here; that is left to the caller. The help text is a
 * separate literal, kept in step with the parser by hand.
 */
#include "options.hpp"

#include <cmath>

#include "engine/message_text.hpp"
#include "engine/parse_number.hpp"

namespace app {

using engine::parse_number;

namespace {

// A word of the command line inside a message.
std::string shown(const std::string& word) { return engine::quoted(word); }

}  // namespace

// The limits and defaults in this text are typed out, not built from kMaxFrames, kMaxSeconds,
// kMaxFramePixels or the defaults in Options, so a change to any of those, or a new option in the
// parser, needs an edit here too.
const char* usage() {
    return "usage: quorlex [--headless] [--scene NAME | --level FILE] [--data-dir DIR] [--frames N | --seconds S]\n"
           "               [--script FILE | --play-solution] [--log [--log-time game] [--log-sounds]]\n"
           "               [--print-board] [--screenshot FILE.png] [--size WxH] [--seed N] [--lang ID]\n"
           "               [--audio-out FILE.wav] [--help] [--version]\n"
           "       quorlex --check-level FILE...\n"
           "\n"
           "  --headless       run without a window or audio device, 1/60 s per frame, as fast as possible\n"
           "  --scene NAME     start in this scene (a development run)\n"
           "  --level FILE     start in the level of this level file, wherever it is (a development run)\n"
           "  --data-dir DIR   keep progress and stored settings in DIR (default: $XDG_DATA_HOME/quorlex, else\n"
           "                   $HOME/.local/share/quorlex; without HOME the account's home folder from the\n"
           "                   user database, else ./quorlex-data)\n"
           "  --frames N       stop after N frames (at most 600000000)\n"
           "  --seconds S      stop after S seconds of game time (at most 10000000)\n"
           "  --script FILE    play the commands in FILE (headless); without a limit the run ends with it\n"
           "                   once the game has played out its last move\n"
           "  --play-solution  play the open level's recorded solution as the script\n"
           "  --log            write the game's log lines to standard output\n"
           "  --log-time game  stamp each log line with the frame number and game time (\"f000195 3.250 : ...\")\n"
           "                   instead of the local time\n"
           "  --log-sounds     log every sound and music start with its clip, pitch and volume\n"
           "  --print-board    write the board as a level file writes it at the end of the run, and with\n"
           "                   --log after every turn and undo\n"
           "  --check-level FILE...\n"
           "                   play each level file's recorded solution and count its games; one line per\n"
           "                   file, exit status 1 if any fails\n"
           "  --screenshot F   write the last frame of the run to the PNG file F\n"
           "  --size WxH       the frame's size in pixels (default 1280x720; at most 7680x4320 pixels in all,\n"
           "                   and no side longer than the GPU draws)\n"
           "  --seed N         seed of the random source (default 1)\n"
           "  --lang ID        show the texts in language ID (0 to 12) in this run; nothing is stored\n"
           "  --audio-out FILE.wav\n"
           "                   record what a player would hear, mixed in step with game time\n"
           "  --help           this text\n"
           "  --version        the version\n"
           "\n"
           "Keys: Space or Enter takes the offered tower and drops it, the arrow keys move it, Escape sends\n"
           "it back (otherwise opens the options); Z or Backspace undoes a turn, holding R undoes them all;\n"
           "H shows a hint, L the level select, M and S switch the music and the sound, F11 full screen.\n";
}

// Stops at the first bad word, so later mistakes go unreported, and `error` is written only when
// none is returned. A repeated option overwrites its earlier value, except --check-level, which
// adds to its list. --help does not end the parse: a bad argument after it still fails.
std::optional<Options> parse_options(const std::vector<std::string>& args, std::string& error) {
    Options o;
    std::vector<std::string> others;  // the arguments beside --check-level's
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Values never reach this list, because reading one moves `i` past it. For "--seed 5
        // --check-level a" it holds just "--seed", which is what the check after the loop reports.
        if (a != "--check-level") others.push_back(a);
        // Takes the word after the current option and steps `i` onto it, so the loop goes on
        // behind it. A missing or empty word is an error, which means a text option that is set is
        // never empty. The word is taken even if it begins with "--". `a` still refers to the
        // option itself after the step.
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = a + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--log") {
            o.log = true;
        } else if (a == "--log-time") {
            const std::string* v = value("game or wall");
            if (!v) return std::nullopt;
            if (*v != "game" && *v != "wall") {
                error = "--log-time needs game or wall, not '" + *v + "'";
                return std::nullopt;
            }
            // "wall" is the same as leaving the option out, so it passes the later check without
            // --log, and it cancels an earlier "--log-time game".
            o.log_game_time = *v == "game";
        } else if (a == "--log-sounds") {
            o.log_sounds = true;
        } else if (a == "--print-board") {
            o.print_board = true;
        } else if (a == "--check-level") {
            while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) o.check_level.push_back(args[++i]);
            // The loop above takes words up to the next one that starts with "--", so a
            // single-dash word such as "-h" counts as a file here. The list is empty only if no
            // --check-level so far was followed by a file.
            if (o.check_level.empty()) {
                error = "--check-level needs one level file or more";
                return std::nullopt;
            }
            continue;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--scene") {
            const std::string* v = value("a scene name");
            if (!v) return std::nullopt;
            o.scene = *v;
        } else if (a == "--data-dir") {
            const std::string* v = value("a folder");
            if (!v) return std::nullopt;
            o.data_dir = *v;
        } else if (a == "--script") {
            const std::string* v = value("a file");
            if (!v) return std::nullopt;
            o.script = *v;
        } else if (a == "--level") {
            const std::string* v = value("a level file");
            if (!v) return std::nullopt;
            o.level = *v;
        } else if (a == "--play-solution") {
            o.play_solution = true;
        } else if (a == "--audio-out") {
            const std::string* v = value("a .wav file");
            if (!v) return std::nullopt;
            o.audio_out = *v;
        } else if (a == "--frames") {
            const std::string* v = value("a number of frames");
            int64_t n = 0;
            if (!v) return std::nullopt;
            // Zero is accepted and differs from leaving the option out: the optional is then set,
            // so main does not apply its own 600-second limit to a headless run.
            if (!parse_number(*v, n) || n < 0 || n > kMaxFrames) {
                error = "--frames needs a whole number of frames from 0 to " + std::to_string(kMaxFrames) + ", not " +
                        shown(*v);
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--seconds") {
            const std::string* v = value("a number of seconds");
            if (!v) return std::nullopt;
            double s = 0;
            // NaN compares false with both bounds, so without isfinite it would pass as a valid
            // time.
            if (!parse_number(*v, s) || !std::isfinite(s) || s < 0 || s > kMaxSeconds) {
                error = "--seconds needs a number of seconds from 0 to " + std::to_string(kMaxSeconds) + ", not " +
                        shown(*v);
                return std::nullopt;
            }
            o.seconds = s;
        } else if (a == "--screenshot") {
            const std::string* v = value("a PNG file");
            if (!v) return std::nullopt;
            o.screenshot = *v;
        } else if (a == "--size") {
            const std::string* v = value("a size WxH");
            if (!v) return std::nullopt;
            const size_t x = v->find('x');
            int w = 0, h = 0;
            // The npos test has to come first, since the two substr calls rely on a real position.
            // "1280x720" splits at index 4 into "1280" and "720"; a capital X is not a separator.
            if (x == std::string::npos || !parse_number(v->substr(0, x), w) || !parse_number(v->substr(x + 1), h) ||
                w < 1 || h < 1) {
                error = "--size needs a width and height in pixels like 1280x720, not " + shown(*v);
                return std::nullopt;
            }
            // Widened before multiplying, because 65536x65536 would overflow an int. Only the area
            // is limited, to 33177600 pixels, so a long thin frame passes here; main compares the
            // sides with the GPU's limit before an off-screen capture.
            if (static_cast<int64_t>(w) * h > kMaxFramePixels) {
                error = "--size " + *v + " is larger than the game draws: at most " + std::to_string(kMaxFramePixels) +
                        " pixels (7680x4320)";
                return std::nullopt;
            }
            o.width = w;
            o.height = h;
        } else if (a == "--seed") {
            const std::string* v = value("a number");
            if (!v) return std::nullopt;
            uint64_t n = 0;
            if (!parse_number(*v, n)) {
                error = "--seed needs a whole number, not " + shown(*v);
                return std::nullopt;
            }
            o.seed = n;
        } else if (a == "--lang") {
            const std::string* v = value("a language id");
            if (!v) return std::nullopt;
            int id = -1;
            // The highest id, 12, also stands in the message below and in the usage text.
            if (!parse_number(*v, id) || id < 0 || id > 12) {
                error = "--lang needs a language id from 0 to 12, not " + shown(*v);
                return std::nullopt;
            }
            o.lang = id;
        } else {
            error = "unknown argument " + shown(a) + " (see --help)";
            return std::nullopt;
        }
    }
    // Checking level files is a run of its own, so any other option beside it is refused, even
    // --help, wherever it was given.
    if (!o.check_level.empty() && !others.empty()) {
        error = "--check-level takes only level files, not " + others.front();
        return std::nullopt;
    }
    // Tested after the loop so that --log may come before or after the options that depend on it.
    if (o.log_game_time && !o.log) {
        error = "--log-time stamps the log: give --log too";
        return std::nullopt;
    }
    if (o.log_sounds && !o.log) {
        error = "--log-sounds writes to the log: give --log too";
        return std::nullopt;
    }
    // Without this refusal main would let the level file silently replace the named scene.
    if (o.scene && o.level) {
        error = "--scene and --level cannot be used together";
        return std::nullopt;
    }
    // Both fill the same script runner in main, so a run can have only one of them.
    if (o.script && o.play_solution) {
        error = "--script and --play-solution cannot be used together";
        return std::nullopt;
    }
    // Tests whether each was given, not its value, so "--frames 0 --seconds 5" is refused too.
    if (o.frames && o.seconds) {
        error = "--frames and --seconds cannot be used together";
        return std::nullopt;
    }
    return o;
}

}  // namespace app
