#include "options.hpp"

#include "engine/parse_number.hpp"

namespace app {

using engine::parse_number;

const char* usage() {
    return "usage: quorlex [--headless] [--scene NAME | --level FILE] [--data-dir DIR] [--frames N | --seconds S]\n"
           "               [--script FILE | --play-solution] [--log] [--screenshot FILE.png] [--size WxH]\n"
           "               [--seed N] [--lang ID] [--audio-out FILE.wav] [--help] [--version]\n"
           "\n"
           "  --headless       run without a window or audio device, 1/60 s per frame, as fast as possible\n"
           "  --scene NAME     start in this scene (a development run)\n"
           "  --level FILE     start in the level of this level file, wherever it is (a development run)\n"
           "  --data-dir DIR   keep progress and stored settings in DIR\n"
           "  --frames N       stop after N frames\n"
           "  --seconds S      stop after S seconds of game time\n"
           "  --script FILE    play the commands in FILE (headless); without a limit the run ends with it\n"
           "                   once the game has played out its last move\n"
           "  --play-solution  play the open level's recorded solution as the script\n"
           "  --log            write the game's log lines to standard output\n"
           "  --screenshot F   write the last frame of the run to the PNG file F\n"
           "  --size WxH       the frame's size in pixels (default 1280x720)\n"
           "  --seed N         seed of the random source (default 1)\n"
           "  --lang ID        show the texts in language ID (0 to 12) in this run; nothing is stored\n"
           "  --audio-out FILE.wav\n"
           "                   record what a player would hear, mixed in step with game time\n"
           "  --help           this text\n"
           "  --version        the version\n";
}

std::optional<Options> parse_options(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = a + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--log") {
            o.log = true;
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
            if (!parse_number(*v, n) || n < 0) {
                error = "--frames needs a whole number of frames, not '" + *v + "'";
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--seconds") {
            const std::string* v = value("a number of seconds");
            if (!v) return std::nullopt;
            double s = 0;
            if (!parse_number(*v, s) || s < 0) {
                error = "--seconds needs a number of seconds, not '" + *v + "'";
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
            if (x == std::string::npos || !parse_number(v->substr(0, x), w) || !parse_number(v->substr(x + 1), h) ||
                w < 1 || h < 1 || w > 16384 || h > 16384) {
                error = "--size needs a width and height in pixels like 1280x720, not '" + *v + "'";
                return std::nullopt;
            }
            o.width = w;
            o.height = h;
        } else if (a == "--seed") {
            const std::string* v = value("a number");
            if (!v) return std::nullopt;
            uint64_t n = 0;
            if (!parse_number(*v, n)) {
                error = "--seed needs a whole number, not '" + *v + "'";
                return std::nullopt;
            }
            o.seed = n;
        } else if (a == "--lang") {
            const std::string* v = value("a language id");
            if (!v) return std::nullopt;
            int id = -1;
            if (!parse_number(*v, id) || id < 0 || id > 12) {
                error = "--lang needs a language id from 0 to 12, not '" + *v + "'";
                return std::nullopt;
            }
            o.lang = id;
        } else {
            error = "unknown argument '" + a + "' (see --help)";
            return std::nullopt;
        }
    }
    if (o.scene && o.level) {
        error = "--scene and --level cannot be used together";
        return std::nullopt;
    }
    if (o.script && o.play_solution) {
        error = "--script and --play-solution cannot be used together";
        return std::nullopt;
    }
    if (o.frames && o.seconds) {
        error = "--frames and --seconds cannot be used together";
        return std::nullopt;
    }
    return o;
}

}  // namespace app
